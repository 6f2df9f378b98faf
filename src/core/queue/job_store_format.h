#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace sonabrel {

// The bytes of Runtime/jobs.dat: the ordered job lines as one binary record.
//
//   80 05                header (format marker, version 5), always bare
//   95 + 8 bytes         frame header: the length of the frame that follows (little-endian)
//   28                   mark: opens a list of four or more lines
//   8C + 1 byte + text   a line of at most 255 UTF-8 bytes
//   58 + 4 bytes + text  a line of 256 UTF-8 bytes or more
//   94                   memo marker after every line and after the list end (no data)
//   29 / 85 86 87 / 74   list end: empty, one, two, three, four or more lines
//   2E                   stop: the last byte
//
// The body is cut into frames of about 64 KiB. A frame is closed before a line once it holds
// 65,536 bytes or more; a line of 65,536 bytes or more stands bare between frames; a frame of fewer
// than four bytes gets no header. The empty list is exactly 80 05 29 2E.

// Largest line the format can hold (its length field has four bytes).
inline constexpr qint64 kMaxJobLineBytes = 0xFFFFFFFFLL;

// Takes the store's bytes piece by piece, in order; returns false when it cannot take them.
using JobStoreSink = std::function<bool(QByteArrayView)>;

enum class JobStoreWrite { Written, LineTooLong, SinkFailed };

// Hands the store's bytes for `lines` to `sink` in order, a frame at a time, without building the
// whole store in memory. Stops at the first line too long for the format or the first refusal of
// the sink (what was handed on until then is no store).
JobStoreWrite write_job_store(const QStringList& lines, const JobStoreSink& sink);

// The store's bytes for `lines`. Nothing when a line is too long for the format.
std::optional<QByteArray> encode_job_store(const QStringList& lines);

// What reading a store gave: the lines, or why the bytes are not a store.
struct JobStoreContents {
    std::optional<QStringList> lines;
    QString error;

    bool ok() const { return lines.has_value(); }
};

// Reads the bytes in order: the header, then frame headers wherever they stand, the mark and memo
// markers (skipped), the lines of both forms (collected), any list end, up to the stop byte.
// Frame lengths are not needed to read a store, so bare bytes between frames are fine. Any other
// byte, text that is not UTF-8, or bytes that end before the stop byte give an error, never a crash.
// A pure function of the bytes.
JobStoreContents decode_job_store(QByteArrayView bytes);

// What can still be read of a store that decode_job_store() refuses (cut short, bytes changed).
struct JobStoreRecovery {
    QStringList lines;        // every job line whose record stands whole, in order
    qint64 unread_bytes = 0;  // the bytes that belong to nothing that could be read
};

// Reads every line record that stands whole in damaged store bytes: its opcode, its length, its
// text (UTF-8, beginning "Codec: ") and the memo marker after it, wherever it stands; the other
// elements of the format are taken in where the reading is in step with them. A line whose record
// is broken is left out, never read in part.
JobStoreRecovery recover_job_lines(QByteArrayView bytes);

}  // namespace sonabrel
