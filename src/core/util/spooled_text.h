#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <memory>

class QIODevice;

namespace sonabrel {

// The whole text of a run (a tool's every line, for the log and Copy), which a tool that floods
// millions of lines would otherwise grow in memory without end. The first kMemoryLimit bytes stay
// in memory; everything after goes to a temporary file of its own, written a piece at a time.
//
// A copy is a snapshot that shares what is written, so it can be read on another thread (the log
// writer) while this one goes on; texts can be joined without copying their bytes. The temporary
// files go when the last text that uses them does.
//
// An update (append_update) is a line that the next update replaces, as FFmpeg's progress line
// ending in a carriage return is overwritten by the next one on its display: of a run of updates
// only the last is kept, and any other text after it keeps it for good. A flood of progress lines
// then costs one line, not a line each.
class SpooledText {
public:
    static constexpr qint64 kMemoryLimit = 4LL * 1024 * 1024;

    SpooledText();
    ~SpooledText();
    SpooledText(const SpooledText&);
    SpooledText& operator=(const SpooledText&);
    SpooledText(SpooledText&&) noexcept;
    SpooledText& operator=(SpooledText&&) noexcept;

    void append(QByteArrayView bytes);
    // Adds another text's bytes at the end, sharing them.
    void append(const SpooledText& other);
    SpooledText& operator+=(QByteArrayView bytes) {
        append(bytes);
        return *this;
    }
    // Adds `line` at the end in place of the update before it, when nothing else came since.
    void append_update(QByteArrayView line);

    qint64 size() const { return total; }
    bool isEmpty() const { return total == 0; }
    void clear();

    // The whole text (read back from the file where it was spilled).
    QByteArray to_bytes() const;
    // Writes the whole text to `device` a piece at a time; false when a write or a read fails.
    bool write_to(QIODevice& device) const;

private:
    struct Spool;
    // Bytes in memory, or a stretch of a spool file.
    struct Segment {
        QByteArray bytes;
        std::shared_ptr<Spool> spool;
        qint64 offset = 0;
        qint64 length = 0;
        qint64 size() const { return spool ? length : bytes.size(); }
    };
    void append_bytes(QByteArrayView bytes);
    // Keeps the pending update as ordinary text.
    void settle_update();
    // Moves the bytes waiting at the end into the spool file (once they fill a piece).
    void spill_tail();
    template <typename Visit>
    bool visit(Visit&& visit_piece) const;

    QList<Segment> segments;
    std::shared_ptr<Spool> own;  // the file this text writes into, once it spills
    QByteArray tail;             // bytes waiting to be written to `own`
    QByteArray update;           // the last update, after everything else; counted in `total`
    qint64 total = 0;
    qint64 in_memory = 0;
};

}  // namespace sonabrel
