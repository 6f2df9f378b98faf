#include "core/util/spooled_text.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <utility>

namespace sonabrel {

namespace {

// Spilled bytes are written in pieces of this size: one write per piece, not per line.
constexpr qsizetype kPiece = 256 * 1024;

}  // namespace

// A temporary file that is only ever appended to; readers open it by name for themselves.
struct SpooledText::Spool {
    QTemporaryFile file{QDir::temp().filePath(QStringLiteral("sonabrel-text-XXXXXX"))};
    qint64 written = 0;
    bool ok = false;

    Spool() { ok = file.open(); }
};

SpooledText::SpooledText() = default;
SpooledText::~SpooledText() = default;
SpooledText::SpooledText(SpooledText&&) noexcept = default;
SpooledText& SpooledText::operator=(SpooledText&&) noexcept = default;

SpooledText::SpooledText(const SpooledText& other)
    : segments(other.segments), update(other.update), total(other.total), in_memory(other.in_memory) {
    // The copy does not write into the other's file: its own appends start a file of its own. The
    // bytes still waiting for the file are memory of the copy's own.
    if (!other.tail.isEmpty()) {
        segments.append(Segment{other.tail, nullptr, 0, 0});
    }
}

SpooledText& SpooledText::operator=(const SpooledText& other) {
    if (this != &other) {
        *this = SpooledText(other);
    }
    return *this;
}

void SpooledText::append(QByteArrayView bytes) {
    if (bytes.isEmpty()) {
        return;
    }
    settle_update();
    append_bytes(bytes);
}

void SpooledText::append_update(QByteArrayView line) {
    total += line.size() - update.size();
    update = line.toByteArray();
}

void SpooledText::settle_update() {
    if (update.isEmpty()) {
        return;
    }
    const QByteArray last = std::exchange(update, QByteArray());
    total -= last.size();
    append_bytes(last);
}

void SpooledText::append_bytes(QByteArrayView bytes) {
    total += bytes.size();
    if (!own && tail.isEmpty() && in_memory + bytes.size() <= kMemoryLimit) {
        if (segments.isEmpty() || segments.last().spool) {
            segments.append(Segment{});
            segments.last().bytes.reserve(64 * 1024);
        }
        segments.last().bytes.append(bytes.data(), bytes.size());
        in_memory += bytes.size();
        return;
    }
    tail.append(bytes.data(), bytes.size());
    if (tail.size() >= kPiece) {
        spill_tail();
    }
}

void SpooledText::spill_tail() {
    if (!own) {
        own = std::make_shared<Spool>();
    }
    if (!own->ok || own->file.write(tail) != tail.size() || !own->file.flush()) {
        // No room for a file: the text stays in memory rather than being lost.
        segments.append(Segment{tail, nullptr, 0, 0});
        in_memory += tail.size();
        tail.clear();
        own.reset();
        return;
    }
    if (!segments.isEmpty() && segments.last().spool == own &&
        segments.last().offset + segments.last().length == own->written) {
        segments.last().length += tail.size();
    } else {
        segments.append(Segment{QByteArray(), own, own->written, tail.size()});
    }
    own->written += tail.size();
    tail.clear();
}

void SpooledText::append(const SpooledText& other) {
    if (other.isEmpty()) {
        return;
    }
    // What waits here goes first, so the order of the bytes holds.
    settle_update();
    if (!tail.isEmpty()) {
        segments.append(Segment{tail, nullptr, 0, 0});
        in_memory += tail.size();
        tail.clear();
    }
    for (const Segment& segment : other.segments) {
        segments.append(segment);
        if (!segment.spool) {
            in_memory += segment.bytes.size();
        }
    }
    for (const QByteArray& waiting : {other.tail, other.update}) {
        if (!waiting.isEmpty()) {
            segments.append(Segment{waiting, nullptr, 0, 0});
            in_memory += waiting.size();
        }
    }
    total += other.total;
    // Later bytes go to a file that follows the shared ones.
    own.reset();
}

void SpooledText::clear() {
    segments.clear();
    own.reset();
    tail.clear();
    update.clear();
    total = 0;
    in_memory = 0;
}

template <typename Visit>
bool SpooledText::visit(Visit&& visit_piece) const {
    QHash<const Spool*, std::shared_ptr<QFile>> readers;
    for (const Segment& segment : segments) {
        if (!segment.spool) {
            if (!visit_piece(QByteArrayView(segment.bytes))) {
                return false;
            }
            continue;
        }
        std::shared_ptr<QFile>& reader = readers[segment.spool.get()];
        if (!reader) {
            reader = std::make_shared<QFile>(segment.spool->file.fileName());
            if (!reader->open(QIODevice::ReadOnly)) {
                return false;
            }
        }
        if (!reader->seek(segment.offset)) {
            return false;
        }
        for (qint64 left = segment.length; left > 0;) {
            const QByteArray piece = reader->read(std::min<qint64>(left, kPiece));
            if (piece.isEmpty() || !visit_piece(QByteArrayView(piece))) {
                return false;
            }
            left -= piece.size();
        }
    }
    return (tail.isEmpty() || visit_piece(QByteArrayView(tail))) &&
           (update.isEmpty() || visit_piece(QByteArrayView(update)));
}

QByteArray SpooledText::to_bytes() const {
    QByteArray whole;
    whole.reserve(qsizetype(total));
    visit([&whole](QByteArrayView piece) {
        whole.append(piece.data(), piece.size());
        return true;
    });
    return whole;
}

bool SpooledText::write_to(QIODevice& device) const {
    return visit(
        [&device](QByteArrayView piece) { return device.write(piece.data(), piece.size()) == piece.size(); });
}

}  // namespace sonabrel
