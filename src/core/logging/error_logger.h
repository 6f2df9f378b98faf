#pragma once

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QObject>
#include <QString>
#include <memory>

namespace sonabrel {

// Whether a piece of text is only recorded or also put before the user.
enum class ErrorShow { Window, LogOnly };

// The run's error log: one file in the error-log folder, named after the moment the run started,
// and the hand-over of each piece of text to the GUI thread, where the error window shows it.
//
// write() may be called from any thread. The file receives each piece exactly as written, at once
// (no buffering, so a crash right after loses nothing); the pieces meant for the window arrive
// through piece_written() on the logger's own thread, in the order they were written.
class ErrorLogger : public QObject {
    Q_OBJECT

public:
    ~ErrorLogger() override;

    // Creates the run's error log in `folder` (made when missing). A name another run already
    // took (twelve hours apart to the second, or two copies starting together) gets " (2)", " (3)"
    // ... so the earlier file is never lost. Returns null and sets `error` when no file can be made.
    static std::unique_ptr<ErrorLogger> create(const QString& folder, const QDateTime& start,
                                               QString* error = nullptr);

    QString path() const { return file.fileName(); }
    // The open file's descriptor, for the crash report; -1 once closed.
    int file_descriptor() const;

    void write(const QString& piece, ErrorShow show = ErrorShow::Window);
    // Closes the file; pieces written afterwards still reach the window but no file.
    void close();

signals:
    void piece_written(const QString& piece);

private:
    ErrorLogger() = default;

    mutable QMutex mutex;
    QFile file;
};

// "03-15-24 - 02.05.09-errorlog.txt" for a run started at 14:05:09 on 15 March 2024.
QString error_log_name(const QDateTime& start);

}  // namespace sonabrel
