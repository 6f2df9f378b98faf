/*
 * Builds the names of job logs from a time stamp and an optional name part, and puts log texts on
 * disk under them. Both write_log_text overloads hand a writing callback to write_log_file, which
 * makes the folder, reserves a free name with an empty file and then replaces that file through
 * QSaveFile. write_job_log takes the same route with a name part derived from the input path.
 */
#include "core/jobs/job_log.h"

#include "core/jobs/log_housekeeping.h"
#include "core/util/spooled_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <functional>

namespace sonabrel {

namespace {

constexpr qsizetype kNameLimit = 50;

// An absent name part and an empty one differ: the first gives "<stamp>-log", the second
// "<stamp>-[]-log".
QString base_name(const std::optional<QString>& name_part, const QDateTime& when) {
    if (!name_part) {
        return log_time_stamp(when) + QStringLiteral("-log");
    }
    return log_time_stamp(when) + QStringLiteral("-[") + *name_part + QStringLiteral("]-log");
}

}  // namespace

QString job_log_name_part(const QString& input_path) {
    QString name = QFileInfo(input_path).fileName().trimmed();
    if (name.size() > kNameLimit) {
        // The cut can land just after a space the first trim could not see: 49 characters, a space
        // and more text end up as 49 characters.
        name = name.left(kNameLimit).trimmed();
    }
    return name;
}

QString job_log_file_name(const QString& input_path, const QDateTime& when) {
    return base_name(job_log_name_part(input_path), when) + QStringLiteral(".txt");
}

// Only looks for a free name and creates nothing, so another writer can still take it.
QString job_log_path(const QString& folder, const QString& input_path, const QDateTime& when) {
    return unique_log_path(folder, base_name(job_log_name_part(input_path), when), QStringLiteral(".txt"));
}

std::optional<QString> write_job_log(const QString& folder, const QString& input_path,
                                     const QByteArray& utf8_text, const QDateTime& when) {
    return write_log_text(JobLogTarget{folder, job_log_name_part(input_path)}, utf8_text, when);
}

namespace {

std::optional<QString> write_log_file(const JobLogTarget& target, const QDateTime& when,
                                      const std::function<bool(QIODevice&)>& write) {
    const QString& folder = target.folder;
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return std::nullopt;
    }
    // The name is taken by creating the file, so two logs written at the same moment (on different
    // threads) can never pick the same one; the text then replaces the empty file in one step.
    QString path;
    for (int attempt = 0; path.isEmpty(); ++attempt) {
        const QString candidate =
            unique_log_path(folder, base_name(target.name_part, when), QStringLiteral(".txt"));
        QFile reservation(candidate);
        // NewOnly fails when the file exists; if another writer took the name since the check, the
        // next round's unique_log_path() sees that file and moves on to the next number.
        if (reservation.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            path = candidate;
        } else if (attempt == 100 || !QFileInfo::exists(candidate)) {
            return std::nullopt;  // not a lost race: the folder refuses new files
        }
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        QFile::remove(path);
        return std::nullopt;
    }
    if (!write(file) || !file.commit()) {
        // The reserved file is still there and empty, so it goes too. After a failed write
        // commit() is not reached, and QSaveFile drops its temporary file.
        QFile::remove(path);
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::optional<QString> write_log_text(const JobLogTarget& target, const QByteArray& utf8_text,
                                      const QDateTime& when) {
    // A short write or -1 differs from the size and counts as a failure.
    return write_log_file(
        target, when, [&utf8_text](QIODevice& file) { return file.write(utf8_text) == utf8_text.size(); });
}

std::optional<QString> write_log_text(const JobLogTarget& target, const SpooledText& utf8_text,
                                      const QDateTime& when) {
    return write_log_file(target, when, [&utf8_text](QIODevice& file) { return utf8_text.write_to(file); });
}

}  // namespace sonabrel
