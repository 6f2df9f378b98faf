// An unreadable store met by the queue: what can still be read whole of it is listed and stored
// again, and whoever tells the user about it holds no lock meanwhile.

#include "core/commands/job_line.h"
#include "core/queue/job_queue.h"
#include "core/queue/job_store_format.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "core_application.h"

using namespace sonabrel;

namespace {

QStringList jobs(int count) {
    QStringList lines;
    for (int n = 0; n < count; ++n) {
        const QString output = QStringLiteral("/v/film %1.ac3").arg(n);
        lines << make_job_line(
            QStringLiteral("AC3"), QStringLiteral("film %1.mkv").arg(n),
            QStringLiteral("\"\"/usr/bin/ffmpeg\" -y -i \"/v/film %1.mkv\" -map 0:a:0 -c:a ac3 "
                           "\"%2\" -v error -hide_banner -stats")
                .arg(n)
                .arg(output),
            1000.0 * (n + 1), output);
    }
    return lines;
}

class JobQueueRecovery : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensure_core_application();
        store_path = dir.filePath("jobs.dat");
    }
    void put_store(const QByteArray& bytes) const {
        QFile file(store_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QStringList stored_lines() const {
        QFile file(store_path);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return decode_job_store(file.readAll()).lines.value_or(QStringList{"<unreadable>"});
    }

    QTemporaryDir dir;
    QString store_path;
};

}  // namespace

// A store cut short at opening: the original is kept aside byte for byte, its whole lines are
// listed and written as the new store, and the notice says how many and how much was lost.
TEST_F(JobQueueRecovery, ACutStoreListsItsWholeLinesAndKeepsTheOriginal) {
    const QStringList lines = jobs(5);
    const QByteArray whole = *encode_job_store(lines);
    const QByteArray last_line = lines.last().toUtf8();
    const QByteArray cut = whole.left(whole.indexOf(last_line) + 20);
    put_store(cut);

    JobQueue queue(store_path);
    QSignalSpy kept(&queue, &JobQueue::store_kept_aside);
    queue.load();
    EXPECT_EQ(queue.lines(), lines.mid(0, 4));
    EXPECT_EQ(stored_lines(), lines.mid(0, 4));
    ASSERT_EQ(kept.count(), 1);
    const StoreSetAside aside = kept.at(0).at(0).value<StoreSetAside>();
    EXPECT_EQ(aside.recovered, 4);
    EXPECT_GT(aside.unread_bytes, 20);
    EXPECT_TRUE(aside.written_back);
    EXPECT_FALSE(aside.kept_shown_list);
    QFile original(aside.kept_path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), cut);
}

// The notice comes once the store's lock is released: a user reading the message box holds up no
// other copy of the program, and no lock file is left behind while it is open.
TEST_F(JobQueueRecovery, NoLockIsHeldWhileTheNoticeIsShown) {
    const QString lock_path = store_path + ".lock";
    for (const bool list_open : {false, true}) {
        SCOPED_TRACE(list_open ? "a store that goes bad while listed" : "a bad store at opening");
        QFile::remove(store_path);
        JobQueue queue(store_path);
        queue.load();
        if (list_open) {
            ASSERT_TRUE(queue.append(jobs(2)));
        }
        put_store("not a job list");
        bool lock_free = false;
        bool lock_file_there = true;
        int problems = 0;
        QObject::connect(&queue, &JobQueue::store_kept_aside, [&](const StoreSetAside&) {
            JobStoreLock other(queue.store(), 0);
            lock_free = other.locked();
            lock_file_there = QFileInfo::exists(lock_path) && !other.locked();
        });
        QObject::connect(&queue, &JobQueue::store_problem, [&](const QString&) { ++problems; });
        if (list_open) {
            EXPECT_TRUE(queue.poll());
        } else {
            queue.load();
        }
        EXPECT_TRUE(lock_free);
        EXPECT_FALSE(lock_file_there);
        EXPECT_EQ(problems, 0);
        EXPECT_FALSE(QFileInfo::exists(lock_path));
    }
}
