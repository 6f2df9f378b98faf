#include "core/logging/error_logger.h"

#include "core/jobs/log_housekeeping.h"

#include <QDir>
#include <QMutexLocker>

namespace sonabrel {

namespace {

const QString kSuffix = QStringLiteral("-errorlog.txt");

}  // namespace

QString error_log_name(const QDateTime& start) {
    return log_time_stamp(start) + kSuffix;
}

std::unique_ptr<ErrorLogger> ErrorLogger::create(const QString& folder, const QDateTime& start,
                                                 QString* error) {
    QDir().mkpath(folder);
    std::unique_ptr<ErrorLogger> logger(new ErrorLogger);
    // NewOnly makes the name ours atomically, so a second copy of the program starting in the same
    // second takes the next free name instead of sharing (and emptying) this one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        logger->file.setFileName(unique_log_path(folder, log_time_stamp(start), kSuffix));
        if (logger->file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            return logger;
        }
        if (logger->file.exists()) {
            continue;  // taken between the look and the open
        }
        break;
    }
    if (error) {
        *error = logger->file.errorString();
    }
    return nullptr;
}

ErrorLogger::~ErrorLogger() {
    close();
}

int ErrorLogger::file_descriptor() const {
    QMutexLocker lock(&mutex);
    return file.isOpen() ? file.handle() : -1;
}

void ErrorLogger::write(const QString& piece, ErrorShow show) {
    QMutexLocker lock(&mutex);
    if (file.isOpen()) {
        file.write(piece.toUtf8());
    }
    if (show == ErrorShow::Window) {
        // Posted under the same lock as the file write, so the window sees the pieces of all
        // threads in the order the file received them. Always queued: the window is built and
        // changed on this object's thread, never inside a caller that may hold its own locks.
        QMetaObject::invokeMethod(
            this, [this, piece] { emit piece_written(piece); }, Qt::QueuedConnection);
    }
}

void ErrorLogger::close() {
    QMutexLocker lock(&mutex);
    file.close();
}

}  // namespace sonabrel
