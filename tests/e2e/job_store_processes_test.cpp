/*
 * Starts two copies of a helper program on one job store, then decodes the file they leave behind.
 * Each copy gets the store's path, its own prefix, a job count and a common start time. The checks
 * need both processes to have ended, since the file is read directly and not through the queue.
 */
#include "core/queue/job_queue.h"
#include "core/queue/job_store_format.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace sonabrel;

// Two processes add jobs to one store at the same moment, each change under the shared lock and
// re-reading the store first: no job is lost and each process's jobs keep their order.
TEST(JobStoreProcesses, TwoWritersAtTheSameMomentLoseNoJob) {
    QTemporaryDir dir;
    const QString store = dir.filePath("jobs.dat");
    constexpr int kEach = 40;
    // A moment 1.5 s ahead leaves time for both processes to start before it comes.
    const QString start = QString::number(QDateTime::currentMSecsSinceEpoch() + 1500);
    QProcess first;
    QProcess second;
    first.start(QStringLiteral(SONABREL_JOB_STORE_WRITER), {store, "first", QString::number(kEach), start});
    second.start(QStringLiteral(SONABREL_JOB_STORE_WRITER), {store, "second", QString::number(kEach), start});
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    QFile file(store);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const JobStoreContents contents = decode_job_store(file.readAll());
    ASSERT_TRUE(contents.ok()) << contents.error.toStdString();
    const QStringList lines = *contents.lines;
    ASSERT_EQ(lines.size(), 2 * kEach);
    // The set drops duplicates, so 80 lines with 80 distinct texts means none was written twice.
    EXPECT_EQ(QSet<QString>(lines.cbegin(), lines.cend()).size(), 2 * kEach);
    for (const QString& prefix : {QString("first"), QString("second")}) {
        // filter() keeps the order of the store, so entry n must be the job numbered n.
        const QStringList own = lines.filter(QRegularExpression("^" + prefix + " "));
        for (int n = 0; n < kEach; ++n) {
            EXPECT_EQ(own.at(n), QString("%1 %2").arg(prefix).arg(n));
        }
    }
    EXPECT_FALSE(QFile::exists(store + ".lock"));
}
