#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace sonabrel {

// The files the program keeps (config.ini, profiles.ini, jobs.dat, the marks of running outputs)
// are read only when they are regular files of at most a stated size: a link to a device that
// never ends would swallow memory, and a FIFO would block the reader for good. The limits stand
// far above any real file (the README says so).
inline constexpr qint64 kSettingsFileLimit = 16LL * 1024 * 1024;  // config.ini, profiles.ini
inline constexpr qint64 kJobStoreLimit = 128LL * 1024 * 1024;     // jobs.dat (10,000 jobs: ~7 MB)
inline constexpr qint64 kSmallFileLimit = 64LL * 1024;            // a mark holding one path

enum class StoredFileState {
    Absent,      // nothing by that name (a link to nothing counts as nothing)
    Open,        // a regular file within the limit, open for reading
    NotRegular,  // a folder, a device, a FIFO, a socket, or a link to one
    TooLarge,    // larger than the limit
    Failed,      // there, but it cannot be opened (no permission, ...)
};

struct StoredFileOpen {
    StoredFileState state = StoredFileState::Absent;
    // Why it is not read, in the program's words (NotRegular, TooLarge, Failed).
    QString error;

    bool open() const { return state == StoredFileState::Open; }
    // Something stands by that name that must not be read, and may be kept aside under another name.
    bool refused() const {
        return state == StoredFileState::NotRegular || state == StoredFileState::TooLarge;
    }
};

// Opens `path` into `file` for reading when it is a regular file of at most `limit` bytes, without
// ever waiting on a FIFO or a device.
StoredFileOpen open_stored_file(const QString& path, qint64 limit, QFile& file);

struct StoredFileRead {
    StoredFileOpen opened;
    QByteArray bytes;  // the whole file when opened.open()

    bool ok() const { return opened.open(); }
};

// Reads the whole of a stored file, at most `limit` bytes: a file that grows past the limit while
// it is read is TooLarge.
StoredFileRead read_stored_file(const QString& path, qint64 limit);

// The limit as the messages say it ("16 MB").
QString size_limit_text(qint64 limit);

}  // namespace sonabrel
