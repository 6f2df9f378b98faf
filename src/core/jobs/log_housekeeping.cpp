/*
 * Stamps log names with the time, finds free names for new logs and keeps the log folders small.
 * Pruning works on ".txt" files alone, with a limit for each folder, while clean_all_logs removes
 * files of any name. A deletion that fails raises no error and shows only in the returned counts
 * or in the final emptiness check.
 */
#include "core/jobs/log_housekeeping.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace sonabrel {

QString log_time_stamp(const QDateTime& when) {
    // 13 % 12 gives 1, while midnight and noon both give 0 and are written as 12, so 00:05:09 and
    // 12:05:09 share the time "12.05.09".
    int hour = when.time().hour() % 12;
    if (hour == 0) {
        hour = 12;
    }
    return when.toString(QStringLiteral("MM-dd-yy")) + QStringLiteral(" - ") +
           QStringLiteral("%1.").arg(hour, 2, 10, QLatin1Char('0')) + when.toString(QStringLiteral("mm.ss"));
}

namespace {

// The folder's ".txt" files, as the name filter "*.txt" finds them. Matched by hand: a name filter
// is compiled into a regular expression, and this runs at every start, before the window shows.
QFileInfoList text_files(const QString& folder) {
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    files.removeIf([](const QFileInfo& file) {
        return !file.fileName().endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
    });
    return files;
}

}  // namespace

int prune_log_folder(const QString& folder, int limit) {
    QDir().mkpath(folder);
    QFileInfoList files = text_files(folder);
    if (files.size() <= limit) {
        return 0;
    }
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    int removed = 0;
    // The oldest come first, so 53 files with a limit of 50 lose indexes 0 to 2. `limit` must not
    // be negative, or the bound would pass the end of the list.
    for (qsizetype i = 0; i < files.size() - limit; ++i) {
        removed += QFile::remove(files[i].absoluteFilePath()) ? 1 : 0;
    }
    return removed;
}

int delete_empty_logs(const QString& folder) {
    int removed = 0;
    for (const QFileInfo& file : text_files(folder)) {
        if (file.size() == 0) {
            removed += QFile::remove(file.absoluteFilePath()) ? 1 : 0;
        }
    }
    return removed;
}

void prune_logs_at_start(const Workspace& workspace) {
    prune_log_folder(workspace.logs_folder(QStringLiteral("manual_auto")), 50);
    prune_log_folder(workspace.logs_folder(QStringLiteral("job_manager_single")), 100);
    prune_log_folder(workspace.logs_folder(QStringLiteral("job_manager_multi")), 100);
    const QString errors = workspace.logs_folder(QStringLiteral("error_logs"));
    QDir().mkpath(errors);
    // Empty files go first so they cannot take one of the ten places from a log with text.
    delete_empty_logs(errors);
    prune_log_folder(errors, 10);
}

bool clean_all_logs(const Workspace& workspace, const QString& in_use) {
    // Made absolute because it is compared as text with the entries' absolute paths; when empty it
    // matches no entry.
    const QString kept = in_use.isEmpty() ? QString() : QFileInfo(in_use).absoluteFilePath();
    bool job_logs_empty = true;
    // error_logs has to stay last: its turn returns the result, so a folder after it would not be
    // cleaned.
    for (const char* name : {"manual_auto", "job_manager_single", "job_manager_multi", "error_logs"}) {
        const QString folder = workspace.logs_folder(QLatin1String(name));
        QDir().mkpath(folder);
        const QDir dir(folder);
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (file.absoluteFilePath() != kept) {
                QFile::remove(file.absoluteFilePath());
            }
        }
        // Counts subfolders too, which the loop above leaves alone, so one of them in a job-log
        // folder makes the result false.
        const qsizetype left =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size();
        if (QLatin1String(name) == QLatin1String("error_logs")) {
            return job_logs_empty && left <= 1;
        }
        job_logs_empty = job_logs_empty && left == 0;
    }
    return false;
}

// The name is free only at the moment of the check; write_log_file creates the file to claim it.
QString unique_log_path(const QString& folder, const QString& base, const QString& suffix) {
    const QDir dir(folder);
    QString candidate = dir.filePath(base + suffix);
    for (int n = 2; QFileInfo::exists(candidate); ++n) {
        candidate = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix));
    }
    return candidate;
}

}  // namespace sonabrel
