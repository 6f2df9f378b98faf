#include "core/queue/job_store.h"

#include "core/queue/job_store_format.h"
#include "core/queue/job_store_text.h"
#include "core/util/large_buffer.h"
#include "core/util/stored_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sonabrel {

namespace {

#ifdef Q_OS_UNIX
StoreStamp stamp_of(const struct stat& info) {
    StoreStamp stamp;
    stamp.exists = true;
    stamp.size = qint64(info.st_size);
    stamp.modified_ns = qint64(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    stamp.changed_ns = qint64(info.st_ctim.tv_sec) * 1000000000LL + info.st_ctim.tv_nsec;
    stamp.inode = quint64(info.st_ino);
    stamp.device = quint64(info.st_dev);
    return stamp;
}
#else
StoreStamp stamp_of(const QFileInfo& info) {
    StoreStamp stamp;
    if (!info.exists()) {
        return stamp;
    }
    stamp.exists = true;
    stamp.size = info.size();
    stamp.modified_ns = info.lastModified().toMSecsSinceEpoch() * 1000000LL;
    stamp.changed_ns = info.metadataChangeTime().toMSecsSinceEpoch() * 1000000LL;
    stamp.inode = quint64(info.birthTime().toMSecsSinceEpoch());
    return stamp;
}
#endif

// The stamp of an open file, so that it matches the bytes read from it even when the name is
// replaced meanwhile.
StoreStamp stamp_of_open(QFile& file) {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::fstat(file.handle(), &info) != 0) {
        return {};
    }
    return stamp_of(info);
#else
    return stamp_of(QFileInfo(file.fileName()));
#endif
}

// Writes the store of `lines` to a new file in the folder of `path` and renames it over `path`,
// a frame at a time (a 7 MB queue is never built in memory first: on a machine where fresh memory
// is slow to map, that buffer alone held the window for tens of milliseconds at every change). The
// data is not forced to the disk first: for a 7 MB queue that flush took ten times as long as the
// write, on every change. A program crash or a full disk still never leaves half a file, and file
// systems such as ext4 commit a replacing rename only after the new file's data.
Status replace_file(const QString& path, const QStringList& lines) {
    const auto fill = [&lines](QIODevice& file) -> Status {
        const JobStoreWrite written = write_job_store(lines, [&file](QByteArrayView bytes) {
            return file.write(bytes.data(), bytes.size()) == bytes.size();
        });
        switch (written) {
            case JobStoreWrite::Written:
                return Status::success();
            case JobStoreWrite::LineTooLong:
                return Status::failure(JobStoreText::tr("A job line is too long to be stored."));
            case JobStoreWrite::SinkFailed:
                break;
        }
        return Status::failure(file.errorString());
    };
#ifdef Q_OS_UNIX
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    file.setAutoRemove(true);
    if (!file.open()) {
        return Status::failure(file.errorString());
    }
    if (const Status filled = fill(file); !filled) {
        return filled;
    }
    if (!file.flush()) {
        return Status::failure(file.errorString());
    }
    // The permissions a new file gets in this folder, not the temporary file's owner-only ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(file.handle(), 0666 & ~mask);
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        return Status::failure(QString::fromLocal8Bit(std::strerror(errno)));
    }
    file.setAutoRemove(false);
    return Status::success();
#else
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Status::failure(file.errorString());
    }
    if (const Status filled = fill(file); !filled) {
        file.cancelWriting();
        return filled;
    }
    if (!file.commit()) {
        return Status::failure(file.errorString());
    }
    return Status::success();
#endif
}

}  // namespace

StoreStamp store_stamp(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return {};
    }
    return stamp_of(info);
#else
    return stamp_of(QFileInfo(path));
#endif
}

JobStore::JobStore(QString path) : path_(std::move(path)) {}

StoreRead JobStore::read() const {
    StoreRead result;
    QFile file;
    const StoredFileOpen opened = open_stored_file(path_, kJobStoreLimit, file);
    if (opened.state == StoredFileState::Absent) {
        return result;
    }
    if (!opened.open()) {
        // Never read: a device or a FIFO in the store's place would hang the reader or fill memory.
        result.state = StoreRead::State::Unreadable;
        result.error = opened.error;
        return result;
    }
    result.stamp = stamp_of_open(file);
    // The file's bytes go to a buffer that is dropped once the lines are decoded (see LargeBuffer
    // for why it is not a QByteArray). The file is read, not mapped: a file cut short by another
    // program meanwhile then gives a short read and an error value, where a mapping would crash.
    LargeBuffer buffer(file.size());
    qint64 filled = 0;
    while (filled < buffer.size()) {
        const qint64 got = file.read(buffer.data() + filled, buffer.size() - filled);
        if (got <= 0) {
            break;
        }
        filled += got;
    }
    QByteArray grown;
    QByteArrayView bytes(buffer.data(), filled);
    if (!file.atEnd()) {
        // Grown since its size was taken: the rest as well, up to the limit.
        grown = bytes.toByteArray();
        for (QByteArray piece = file.read(64 * 1024); !piece.isEmpty(); piece = file.read(64 * 1024)) {
            grown += piece;
            if (grown.size() > kJobStoreLimit) {
                result.state = StoreRead::State::Unreadable;
                result.error = JobStoreText::tr("it is larger than %1").arg(size_limit_text(kJobStoreLimit));
                return result;
            }
        }
        bytes = grown;
    }
    if (bytes.isEmpty()) {
        result.state = StoreRead::State::Empty;
        return result;
    }
    JobStoreContents contents = decode_job_store(bytes);
    if (!contents.ok()) {
        result.state = StoreRead::State::Unreadable;
        result.error = contents.error;
        JobStoreRecovery recovery = recover_job_lines(bytes);
        result.recovered = std::move(recovery.lines);
        result.unread_bytes = recovery.unread_bytes;
        return result;
    }
    result.state = StoreRead::State::Lines;
    result.lines = std::move(*contents.lines);
    return result;
}

Status JobStore::write(const QStringList& lines, StoreStamp* written) const {
    // A crash or a full disk between truncating and writing would lose the whole queue: the bytes
    // go to a temporary file beside the store, which replaces it only once complete.
    if (const Status replaced = replace_file(path_, lines); !replaced) {
        return replaced;
    }
    if (written) {
        *written = store_stamp(path_);
    }
    return Status::success();
}

std::optional<QString> JobStore::keep_aside() const {
    const QFileInfo store(path_);
    const QString stem = store.completeBaseName() + QStringLiteral(".unreadable-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = store.suffix().isEmpty() ? QString() : QLatin1Char('.') + store.suffix();
    for (int number = 1; number < 1000; ++number) {
        const QString name = number == 1 ? stem + suffix : stem + QStringLiteral("(%1)").arg(number) + suffix;
        const QString target = store.dir().filePath(name);
        if (QFileInfo::exists(target)) {
            continue;
        }
        // rename() never replaces an existing file, so a name taken meanwhile is simply skipped.
        if (QFile::rename(path_, target)) {
            return target;
        }
        if (!QFileInfo::exists(path_)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

JobStoreLock::JobStoreLock(const JobStore& store, int wait_ms) : file_(store.lock_path()) {
    // A change holds the lock for one read and one write; anything far longer is a stuck process.
    file_.setStaleLockTime(30000);
    locked_ = file_.tryLock(wait_ms);
    if (!locked_) {
        error_ =
            file_.error() == QLockFile::LockFailedError
                ? JobStoreText::tr("The job list is being changed by another copy of the program. Try again.")
                : JobStoreText::tr("The job list's lock file %1 cannot be created.")
                      .arg(QDir::toNativeSeparators(store.lock_path()));
    }
}

JobStoreLock::~JobStoreLock() {
    if (locked_) {
        file_.unlock();
    }
}

}  // namespace sonabrel
