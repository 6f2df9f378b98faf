#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace sonabrel {

class SpooledText;

// The name part of a single or auto job's log: the input's file name (extension kept) without
// white space at its ends; a name longer than 50 characters keeps its first 50, trimmed again.
QString job_log_name_part(const QString& input_path);

// "<log time stamp>-[<name part>]-log.txt", for example "03-07-24 - 09.05.33-[film.mkv]-log.txt".
QString job_log_file_name(const QString& input_path, const QDateTime& when);

// The path in `folder` for that name; a log of the same second (or twelve hours apart) gets a
// distinguishing " (2)", " (3)", ... instead of replacing the older file.
QString job_log_path(const QString& folder, const QString& input_path, const QDateTime& when);

// Where a job's whole text is logged: a folder and the name part between "-[" and "]" of
// "<log time stamp>-[<name part>]-log.txt"; without a name part the file is "<log time stamp>-log.txt"
// (the job manager's logs).
struct JobLogTarget {
    QString folder;
    std::optional<QString> name_part;
};

// Writes `utf8_text` to a new file of `target` named after `when`, the name taken atomically (a log
// of the same second gets " (2)", ...). Returns the path written, or nothing when the file could not
// be written.
[[nodiscard]] std::optional<QString> write_log_text(const JobLogTarget& target, const QByteArray& utf8_text,
                                                    const QDateTime& when = QDateTime::currentDateTime());

// The same for a text that may lie partly in a temporary file (a run's whole text).
std::optional<QString> write_log_text(const JobLogTarget& target, const SpooledText& utf8_text,
                                      const QDateTime& when = QDateTime::currentDateTime());

// Writes `utf8_text` to job_log_path() (making the folder when it is missing). Returns the path
// written, or nothing when the file could not be written.
[[nodiscard]] std::optional<QString> write_job_log(const QString& folder, const QString& input_path,
                                                   const QByteArray& utf8_text,
                                                   const QDateTime& when = QDateTime::currentDateTime());

}  // namespace sonabrel
