#include "core/queue/job_store_format.h"

#include "core/queue/job_store_text.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace sonabrel {

namespace {

constexpr char kProto = char(0x80);
constexpr char kVersion = 0x05;
constexpr char kFrame = char(0x95);
constexpr char kMark = 0x28;
constexpr char kShortString = char(0x8C);
constexpr char kLongString = 0x58;
constexpr char kMemo = char(0x94);
constexpr char kEmptyList = 0x29;
constexpr char kListOf1 = char(0x85);
constexpr char kListOf2 = char(0x86);
constexpr char kListOf3 = char(0x87);
constexpr char kListEnd = 0x74;
constexpr char kStop = 0x2E;

constexpr qsizetype kFrameTarget = 65536;
constexpr qsizetype kFrameMinimum = 4;

void append_le(QByteArray& out, quint64 value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.append(char((value >> (8 * i)) & 0xFF));
    }
}

// Cuts the body into frames the way the format's writer does and hands the store on in pieces:
// the bytes of the open frame gather in one buffer, which goes out behind its frame header (or
// bare, for a frame of fewer than four bytes) when the frame closes. The buffer is reused, so a
// store of any size is written through about 64 KiB of memory.
class FrameWriter {
public:
    explicit FrameWriter(const JobStoreSink& sink) : sink(sink) { buffer.reserve(kFrameTarget + 1024); }

    // Bytes that stand outside any frame (the header; a record too big for a frame).
    void bare(QByteArrayView bytes) {
        if (ok) {
            ok = sink(bytes);
        }
    }

    // The open frame's bytes (a frame opens with its first byte).
    QByteArray& frame() {
        open = true;
        return buffer;
    }

    // Closes the open frame when it is full, or always when `force` is set.
    void commit(bool force) {
        if (!open) {
            return;
        }
        const qsizetype length = buffer.size();
        if (length < kFrameTarget && !force) {
            return;
        }
        if (length >= kFrameMinimum) {
            char header[kFrameHeaderSize];
            header[0] = kFrame;
            for (int i = 0; i < 8; ++i) {
                header[1 + i] = char((quint64(length) >> (8 * i)) & 0xFF);
            }
            bare(QByteArrayView(header, kFrameHeaderSize));
        }
        bare(buffer);
        buffer.resize(0);  // keeps its capacity for the next frame
        open = false;
    }

    // A record too big for any frame goes out bare, after the open frame.
    void write_bare(const QByteArray& header, const QByteArray& payload) {
        commit(true);
        bare(header);
        bare(payload);
    }

    bool succeeded() const { return ok; }

private:
    static constexpr qsizetype kFrameHeaderSize = 9;
    const JobStoreSink& sink;
    QByteArray buffer;
    bool open = false;
    bool ok = true;
};

}  // namespace

JobStoreWrite write_job_store(const QStringList& lines, const JobStoreSink& sink) {
    FrameWriter writer(sink);
    writer.bare(QByteArrayView("\x80\x05", 2));
    const qsizetype count = lines.size();
    if (count >= 4) {
        writer.frame().append(kMark);
    }
    for (const QString& line : lines) {
        writer.commit(false);
        const QByteArray text = line.toUtf8();
        const qsizetype length = text.size();
        if (length > kMaxJobLineBytes) {
            return JobStoreWrite::LineTooLong;
        }
        if (length <= 0xFF) {
            QByteArray& frame = writer.frame();
            frame.append(kShortString);
            frame.append(char(length));
            frame.append(text);
        } else {
            QByteArray header(1, kLongString);
            append_le(header, quint64(length), 4);
            if (length >= kFrameTarget) {
                writer.write_bare(header, text);
            } else {
                writer.frame().append(header);
                writer.frame().append(text);
            }
        }
        writer.frame().append(kMemo);
        if (!writer.succeeded()) {
            return JobStoreWrite::SinkFailed;
        }
    }
    switch (count) {
        case 0:
            writer.frame().append(kEmptyList);
            break;
        case 1:
            writer.frame().append(kListOf1);
            break;
        case 2:
            writer.frame().append(kListOf2);
            break;
        case 3:
            writer.frame().append(kListOf3);
            break;
        default:
            writer.frame().append(kListEnd);
            break;
    }
    // The empty list is not memoised: its bytes are exactly 80 05 29 2E.
    if (count > 0) {
        writer.frame().append(kMemo);
    }
    writer.frame().append(kStop);
    writer.commit(true);
    return writer.succeeded() ? JobStoreWrite::Written : JobStoreWrite::SinkFailed;
}

std::optional<QByteArray> encode_job_store(const QStringList& lines) {
    qsizetype estimate = 64;
    for (const QString& line : lines) {
        estimate += line.size() + 6;
    }
    QByteArray out;
    out.reserve(estimate + 9 * (estimate / kFrameTarget + 2));
    const JobStoreSink append = [&out](QByteArrayView bytes) {
        out.append(bytes);
        return true;
    };
    if (write_job_store(lines, append) != JobStoreWrite::Written) {
        return std::nullopt;
    }
    return out;
}

JobStoreContents decode_job_store(QByteArrayView bytes) {
    const auto fail = [](QString message) { return JobStoreContents{std::nullopt, std::move(message)}; };
    const qsizetype size = bytes.size();
    if (size < 2 || bytes[0] != kProto || bytes[1] != kVersion) {
        return fail(JobStoreText::tr("it does not begin like a job list"));
    }
    const auto cut_short = [&]() { return fail(JobStoreText::tr("it ends before its last byte")); };
    // Reads a little-endian length of `width` bytes at `at`; nothing when the bytes end first.
    const auto length_at = [&](qsizetype at, int width) -> std::optional<quint64> {
        if (size - at < width) {
            return std::nullopt;
        }
        quint64 value = 0;
        for (int i = width - 1; i >= 0; --i) {
            value = (value << 8) | quint8(bytes[at + i]);
        }
        return value;
    };

    QStringList lines;
    qsizetype at = 2;
    while (at < size) {
        const char op = bytes[at++];
        switch (op) {
            case kFrame:
                if (size - at < 8) {
                    return cut_short();
                }
                at += 8;
                break;
            case kMark:
            case kMemo:
            case kEmptyList:
            case kListOf1:
            case kListOf2:
            case kListOf3:
            case kListEnd:
                break;
            case kShortString:
            case kLongString: {
                const int width = op == kShortString ? 1 : 4;
                const auto length = length_at(at, width);
                if (!length) {
                    return cut_short();
                }
                at += width;
                if (quint64(size - at) < *length) {
                    return cut_short();
                }
                // A byte order mark at a line's start is part of the line's text.
                QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                                   QStringConverter::Flag::ConvertInitialBom);
                QString text = decoder(bytes.sliced(at, qsizetype(*length)));
                if (decoder.hasError()) {
                    return fail(JobStoreText::tr("a job line in it is not UTF-8 text"));
                }
                lines.append(std::move(text));
                at += qsizetype(*length);
                break;
            }
            case kStop:
                return JobStoreContents{std::move(lines), QString()};
            default:
                return fail(
                    JobStoreText::tr("it holds a byte that has no meaning in a job list (%1 at offset %2)")
                        .arg(QStringLiteral("0x") +
                             QString::number(quint8(op), 16).rightJustified(2, QLatin1Char('0')).toUpper())
                        .arg(at - 1));
        }
    }
    return cut_short();
}

namespace {

// A line record standing at `at` that can be read whole: a known opcode, a length that fits, UTF-8
// text that begins like a job line, and the memo marker after it (or the end of what is left).
// Returns the text and where the record ends (after its memo marker).
std::optional<std::pair<QString, qsizetype>> whole_record_at(QByteArrayView bytes, qsizetype at) {
    const qsizetype size = bytes.size();
    const char op = bytes[at];
    if (op != kShortString && op != kLongString) {
        return std::nullopt;
    }
    const int width = op == kShortString ? 1 : 4;
    if (size - at - 1 < width) {
        return std::nullopt;
    }
    quint64 length = 0;
    for (int i = width - 1; i >= 0; --i) {
        length = (length << 8) | quint8(bytes[at + 1 + i]);
    }
    const qsizetype text_at = at + 1 + width;
    if (quint64(size - text_at) < length) {
        return std::nullopt;
    }
    qsizetype end = text_at + qsizetype(length);
    // Without its marker a shortened length would pass for a whole line.
    if (end < size) {
        if (bytes[end] != kMemo) {
            return std::nullopt;
        }
        ++end;
    }
    static const QByteArray kLineStart = QByteArrayLiteral("Codec: ");
    const QByteArrayView text = bytes.sliced(text_at, qsizetype(length));
    if (!text.startsWith(kLineStart)) {
        return std::nullopt;
    }
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString line = decoder(text);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return std::make_pair(std::move(line), end);
}

}  // namespace

JobStoreRecovery recover_job_lines(QByteArrayView bytes) {
    JobStoreRecovery recovery;
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    qint64 read = 0;
    // While in step with the format, its other elements are read too; after a byte that has no
    // meaning, only whole line records bring the reading back in step.
    bool in_step = size >= 2 && bytes[0] == kProto && bytes[1] == kVersion;
    if (in_step) {
        at = 2;
        read = 2;
    }
    while (at < size) {
        if (const auto record = whole_record_at(bytes, at)) {
            recovery.lines.append(record->first);
            read += record->second - at;
            at = record->second;
            in_step = true;
            continue;
        }
        const char op = bytes[at];
        if (in_step) {
            if (op == kFrame && size - at >= 9) {
                at += 9;
                read += 9;
                continue;
            }
            if (op == kMark || op == kMemo || op == kEmptyList || op == kListOf1 || op == kListOf2 ||
                op == kListOf3 || op == kListEnd || op == kStop) {
                ++at;
                ++read;
                continue;
            }
        }
        in_step = false;
        ++at;
    }
    recovery.unread_bytes = size - read;
    return recovery;
}

}  // namespace sonabrel
