/*
 * Checks how log files get their names and how full log folders are thinned out, using real files
 * in temporary folders. The pruning tests fill a folder with make_logs, run the housekeeping call
 * and list what survived with txt. Names and modification times rise together there, so the
 * surviving names show which files were taken as oldest.
 */
#include "core/jobs/log_housekeeping.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace sonabrel;

namespace {

// Files named by age, oldest first, with modification times one minute apart.
void make_logs(const QString& folder, int count, const QByteArray& content = "log") {
    // Creates missing parent folders too, and with a count of 0 this is all the helper does.
    QDir().mkpath(folder);
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < count; ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("log%1.txt").arg(i, 3, 10, QLatin1Char('0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // The buffered content must reach the disk before the time is set; written later, at
        // close, it would move the modification time back to now.
        file.flush();
        file.setFileTime(base.addSecs(60 * i), QFileDevice::FileModificationTime);
    }
}

QStringList txt(const QString& folder) {
    // Qt name filters ignore case unless told otherwise, so "old.TXT" would be listed as well.
    // Sorting by name puts the oldest of the made logs first.
    return QDir(folder).entryList({"*.txt"}, QDir::Files, QDir::Name);
}

}  // namespace

TEST(LogHousekeeping, TimeStampUsesTheTwelveHourClockWithoutMark) {
    // The hour has no morning or afternoon mark, so 02:05:09 and 14:05:09 share one stamp.
    // Midnight and noon both show as 12, never 00.
    EXPECT_EQ(log_time_stamp(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9))), "03-15-24 - 02.05.09");
    EXPECT_EQ(log_time_stamp(QDateTime(QDate(2024, 3, 15), QTime(0, 0, 1))), "03-15-24 - 12.00.01");
    EXPECT_EQ(log_time_stamp(QDateTime(QDate(2024, 12, 1), QTime(12, 59, 59))), "12-01-24 - 12.59.59");
}

TEST(LogHousekeeping, PruningKeepsTheNewestUpToTheLimit) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("manual_auto");
    make_logs(folder, 49);
    EXPECT_EQ(prune_log_folder(folder, 50), 0);
    EXPECT_EQ(txt(folder).size(), 49);

    QDir(folder).removeRecursively();
    make_logs(folder, 55);
    // A file without the .txt ending must not count towards the limit: 55 logs against 50 give 5
    // removals, where counting this one would give 6.
    QFile other(QDir(folder).filePath("keep.me"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    EXPECT_EQ(prune_log_folder(folder, 50), 5);
    const QStringList left = txt(folder);
    EXPECT_EQ(left.size(), 50);
    EXPECT_EQ(left.first(), "log005.txt");  // the five oldest went
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("keep.me")));
}

TEST(LogHousekeeping, StartTrimsAllFourFoldersAndEmptyErrorLogsFirst) {
    QTemporaryDir dir;
    Workspace workspace(dir.path());
    make_logs(workspace.logs_folder("job_manager_single"), 103);
    make_logs(workspace.logs_folder("job_manager_multi"), 100);
    make_logs(workspace.logs_folder("error_logs"), 12);
    make_logs(workspace.logs_folder("error_logs") + "/empty", 0);
    // These three are newer than the twelve logs with content. Pruned before the empty ones were
    // deleted, the 15 files would lose five real logs and end at 7 instead of 10.
    for (int i = 0; i < 3; ++i) {
        QFile empty(workspace.logs_folder("error_logs") + QStringLiteral("/z%1.txt").arg(i));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    prune_logs_at_start(workspace);
    EXPECT_EQ(txt(workspace.logs_folder("job_manager_single")).size(), 100);
    EXPECT_EQ(txt(workspace.logs_folder("job_manager_multi")).size(), 100);
    const QStringList errors = txt(workspace.logs_folder("error_logs"));
    EXPECT_EQ(errors.size(), 10);
    EXPECT_FALSE(errors.contains("z0.txt"));  // empty ones go before counting
    // No log was made in this folder, yet it has to exist afterwards.
    EXPECT_TRUE(QDir(workspace.logs_folder("manual_auto")).exists());
}

TEST(LogHousekeeping, UniqueLogPathNeverOverwrites) {
    QTemporaryDir dir;
    const QString first = unique_log_path(dir.path(), "03-15-24 - 02.05.09", "-errorlog.txt");
    EXPECT_TRUE(first.endsWith("/03-15-24 - 02.05.09-errorlog.txt"));
    // Asking for a path does not reserve it; the file has to exist before the second call moves on
    // to "(2)".
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(unique_log_path(dir.path(), "03-15-24 - 02.05.09", "-errorlog.txt")
                    .endsWith("/03-15-24 - 02.05.09 (2)-errorlog.txt"));
}

// Only ".txt" files count and go (in any case of the suffix, as the "*.txt" name filter finds
// them); anything else in the folder is never touched.
TEST(LogHousekeeping, PruningCountsAndRemovesOnlyTextFiles) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("manual_auto");
    make_logs(folder, 3);
    const QDateTime old = QDateTime::currentDateTime().addDays(-30);
    for (const QString name : {"old.TXT", "older.Txt", "notes.log", "txt", "a.txt.bak"}) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        file.setFileTime(old, QFileDevice::FileModificationTime);
    }
    // Three logs and the two old files with a .txt suffix make five, so a limit of 3 removes two.
    // The other three files are just as old but stay.
    EXPECT_EQ(prune_log_folder(folder, 3), 2);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{"a.txt.bak", "log000.txt", "log001.txt", "log002.txt", "notes.log", "txt"}));
    // Every file left has content, so there is nothing to delete.
    EXPECT_EQ(delete_empty_logs(folder), 0);
}
