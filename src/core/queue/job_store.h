#pragma once

#include "core/util/status.h"

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <optional>

namespace sonabrel {

// What the store poll compares before it reads anything: a rewrite changes the size or the times,
// and an atomic replace always changes the inode.
struct StoreStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modified_ns = 0;
    qint64 changed_ns = 0;
    quint64 inode = 0;
    quint64 device = 0;

    bool operator==(const StoreStamp&) const = default;
};

// The stamp of the file at `path` (not following any content; one stat call).
StoreStamp store_stamp(const QString& path);

// What the store file held when it was read.
struct StoreRead {
    enum class State {
        Absent,      // no file: the empty queue
        Empty,       // zero bytes: nothing to read (a writer that truncates first is between steps)
        Lines,       // a readable store; `lines` holds them
        Unreadable,  // cut short, damaged or another file: `error` says why
    };
    State state = State::Absent;
    QStringList lines;
    QString error;
    // Unreadable bytes: the job lines that still stand whole in them, and how many bytes belong to
    // nothing that could be read (a file that was refused unread recovers nothing).
    QStringList recovered;
    qint64 unread_bytes = 0;
    StoreStamp stamp;  // of the very file whose bytes were read
};

// Runtime/jobs.dat as a file: reading, the atomic rewrite, keeping an unreadable file aside, and the
// lock that copies of the program sharing the working folder take around every change.
class JobStore {
public:
    explicit JobStore(QString path);

    QString path() const { return path_; }
    QString lock_path() const { return path_ + QStringLiteral(".lock"); }

    [[nodiscard]] StoreRead read() const;

    // Replaces the file with the store of `lines`: the bytes go to a temporary file in the same
    // folder, which then takes the store's name, so a crash or a full disk never leaves half a queue.
    // Call it holding the lock. On success `written` (when given) receives the new file's stamp.
    Status write(const QStringList& lines, StoreStamp* written = nullptr) const;

    // Gives the store file a new name beside it that no file has ("jobs.unreadable-<time>.dat",
    // numbered when taken) and returns that path; nothing when it could not be renamed.
    [[nodiscard]] std::optional<QString> keep_aside() const;

private:
    QString path_;
};

// The lock shared between processes: a lock file beside the store, taken with a bounded wait. A
// lock left by a process that died is taken over.
class JobStoreLock {
public:
    explicit JobStoreLock(const JobStore& store, int wait_ms = 5000);
    ~JobStoreLock();
    JobStoreLock(const JobStoreLock&) = delete;
    JobStoreLock& operator=(const JobStoreLock&) = delete;

    bool locked() const { return locked_; }
    // Why the lock could not be taken, in the program's words.
    QString error() const { return error_; }

private:
    QLockFile file_;
    bool locked_ = false;
    QString error_;
};

}  // namespace sonabrel
