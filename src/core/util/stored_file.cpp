/*
 * Opens and reads a file under a size limit, reporting the outcome as a state with a message.
 * read_stored_file has open_stored_file check type and size and open the file, then reads it in
 * pieces and counts the bytes again, since the size seen at opening may not hold. Both functions
 * word their refusals through refused.
 */
#include "core/util/stored_file.h"

#include "core/util/translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(StoredFileText)

namespace {

// Any state but NotRegular gets the size wording, so it fits only NotRegular and TooLarge.
StoredFileOpen refused(StoredFileState state, qint64 limit) {
    if (state == StoredFileState::NotRegular) {
        return {state, StoredFileText::tr("it is not a regular file")};
    }
    return {state, StoredFileText::tr("it is larger than %1").arg(size_limit_text(limit))};
}

}  // namespace

QString size_limit_text(qint64 limit) {
    // Whole units of 1024 * 1024 bytes, rounded down: 5242880 gives "5 MB".
    return StoredFileText::tr("%1 MB").arg(limit / (1024 * 1024));
}

StoredFileOpen open_stored_file(const QString& path, qint64 limit, QFile& file) {
#ifdef Q_OS_UNIX
    // Non-blocking, so that opening a FIFO returns at once; the type is then told from the open
    // file itself, so nothing can be swapped in between the test and the read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A path that does not exist gives the default result, as the exists() test does on other
        // systems, without the system's error text.
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        if (errno == ENXIO || errno == ENODEV) {
            return refused(StoredFileState::NotRegular, limit);  // a socket, a device without driver
        }
        return {StoredFileState::Failed, QString::fromLocal8Bit(std::strerror(errno))};
    }
    struct stat info {};
    // A directory can be opened read-only, so it is turned away here; a failed fstat counts as not
    // regular too.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refused(StoredFileState::NotRegular, limit);
    }
    if (info.st_size > limit) {
        ::close(fd);
        return refused(StoredFileState::TooLarge, limit);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle `file` owns the descriptor once this succeeds; after a failure it is
    // still this function's to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {StoredFileState::Failed, file.errorString()};
    }
    return {StoredFileState::Open, QString()};
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        return {};
    }
    if (!info.isFile()) {
        return refused(StoredFileState::NotRegular, limit);
    }
    if (info.size() > limit) {
        return refused(StoredFileState::TooLarge, limit);
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {StoredFileState::Failed, file.errorString()};
    }
    return {StoredFileState::Open, QString()};
#endif
}

StoredFileRead read_stored_file(const QString& path, qint64 limit) {
    StoredFileRead result;
    QFile file;
    result.opened = open_stored_file(path, limit, file);
    if (!result.opened.open()) {
        return result;
    }
    result.bytes.reserve(qsizetype(std::min(file.size(), limit)));
    char piece[64 * 1024];
    // A read may bring fewer bytes than asked for, so only 0 marks the end.
    for (;;) {
        const qint64 got = file.read(piece, sizeof piece);
        if (got < 0) {
            // Pieces already gathered are dropped, so a failed read never hands back part of a
            // file.
            result.bytes.clear();
            result.opened = {StoredFileState::Failed, file.errorString()};
            return result;
        }
        if (got == 0) {
            return result;
        }
        // A file that grows past the limit while it is read.
        if (result.bytes.size() + got > limit) {
            result.bytes.clear();
            result.opened = refused(StoredFileState::TooLarge, limit);
            return result;
        }
        result.bytes.append(piece, qsizetype(got));
    }
}

}  // namespace sonabrel
