#include "core/queue/job_queue.h"
#include "core/queue/job_store_format.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include "core_application.h"

using namespace sonabrel;

namespace {

class JobQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensure_core_application();
        ASSERT_TRUE(dir.isValid());
        store_path = dir.filePath("jobs.dat");
    }

    QByteArray store_bytes() const {
        QFile file(store_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList stored_lines() const {
        const JobStoreContents read = decode_job_store(store_bytes());
        EXPECT_TRUE(read.ok()) << read.error;
        return read.lines.value_or(QStringList());
    }

    void put_store(const QByteArray& bytes) const {
        // Written under another name and renamed, as a writer in another process does.
        QFile file(store_path + ".new");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QFile::remove(store_path);
        ASSERT_TRUE(QFile::rename(store_path + ".new", store_path));
    }

    QStringList folder_files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString store_path;
};

}  // namespace

TEST_F(JobQueueTest, AppendWritesTheStoreAndAnotherQueueListsItAgain) {
    JobQueue queue(store_path);
    queue.load();
    EXPECT_EQ(queue.count(), 0);
    EXPECT_FALSE(QFile::exists(store_path));  // an absent store stays absent until a change

    ASSERT_TRUE(queue.append({"one"}));
    ASSERT_TRUE(queue.append({"two", "three"}));
    EXPECT_EQ(queue.lines(), QStringList({"one", "two", "three"}));
    EXPECT_EQ(stored_lines(), QStringList({"one", "two", "three"}));
    // Only the store and its lock file: no temporary file is left behind.
    EXPECT_EQ(folder_files(), QStringList({"jobs.dat"}));
    EXPECT_FALSE(QFile::exists(store_path + ".lock"));

    JobQueue restarted(store_path);
    restarted.load();
    EXPECT_EQ(restarted.lines(), QStringList({"one", "two", "three"}));
}

TEST_F(JobQueueTest, ChangesOfTwoCopiesNeverUndoEachOther) {
    JobQueue first(store_path);
    JobQueue second(store_path);
    first.load();
    second.load();
    ASSERT_TRUE(first.append({"a1"}));
    ASSERT_TRUE(second.append({"b1"}));  // second has not polled: it re-reads before its change
    ASSERT_TRUE(first.append({"a2"}));
    EXPECT_EQ(stored_lines(), QStringList({"a1", "b1", "a2"}));
    EXPECT_EQ(first.lines(), stored_lines());

    // Deleting a line in one copy leaves what the other added since.
    const quint64 b1 = second.at(1).id;
    ASSERT_TRUE(first.append({"a3"}));
    ASSERT_TRUE(second.remove({b1}));
    EXPECT_EQ(stored_lines(), QStringList({"a1", "a2", "a3"}));
    second.poll();
    first.poll();
    EXPECT_EQ(first.lines(), stored_lines());
    EXPECT_EQ(second.lines(), stored_lines());
}

TEST_F(JobQueueTest, RemovingOneOfTwoEqualLinesRemovesThatOneAndNothingElse) {
    JobQueue queue(store_path);
    queue.load();
    ASSERT_TRUE(queue.append({"same", "other", "same"}));
    const quint64 second_same = queue.at(2).id;
    ASSERT_TRUE(queue.remove({second_same}));
    EXPECT_EQ(stored_lines(), QStringList({"same", "other"}));

    // After a refill from the store the line keeps its identity: another copy deleted the first
    // "same", so removing our line (now the only "same") removes it and not "other".
    ASSERT_TRUE(queue.append({"same"}));
    const quint64 ours = queue.at(2).id;
    JobQueue other(store_path);
    other.load();
    ASSERT_TRUE(other.remove({other.at(0).id}));
    EXPECT_TRUE(queue.poll());
    EXPECT_EQ(queue.lines(), QStringList({"other", "same"}));
    EXPECT_EQ(queue.row_of(ours), 1);
    ASSERT_TRUE(queue.remove({ours}));
    EXPECT_EQ(stored_lines(), QStringList({"other"}));

    // A line that another copy deleted meanwhile (without our poll seeing it) removes nothing.
    ASSERT_TRUE(queue.append({"gone"}));
    const quint64 gone = queue.at(1).id;
    other.poll();
    ASSERT_TRUE(other.remove({other.at(1).id}));
    ASSERT_TRUE(queue.remove({gone}));
    EXPECT_EQ(stored_lines(), QStringList({"other"}));
    EXPECT_EQ(queue.lines(), QStringList({"other"}));
}

TEST_F(JobQueueTest, PollReadsOnlyWhenTheFileChanged) {
    JobQueue queue(store_path);
    queue.load();
    EXPECT_FALSE(queue.poll());  // absent, and still absent
    ASSERT_TRUE(queue.append({"a"}));
    EXPECT_FALSE(queue.poll());  // our own write is known

    QSignalSpy refills(&queue, &JobQueue::refilled);
    // Same size, same line count, new text: the replaced file has another inode.
    put_store(*encode_job_store({"b"}));
    EXPECT_TRUE(queue.poll());
    EXPECT_EQ(queue.lines(), QStringList({"b"}));
    EXPECT_EQ(refills.count(), 1);
    EXPECT_FALSE(queue.poll());

    // A zero-byte store changes nothing, and is not read again until it changes.
    put_store(QByteArray());
    EXPECT_TRUE(queue.poll());
    EXPECT_EQ(queue.lines(), QStringList({"b"}));
    EXPECT_FALSE(queue.poll());
    // A removed store changes nothing either; the next change stores the list whole.
    QFile::remove(store_path);
    EXPECT_TRUE(queue.poll());
    EXPECT_EQ(queue.lines(), QStringList({"b"}));
    ASSERT_TRUE(queue.append({"c"}));
    EXPECT_EQ(stored_lines(), QStringList({"b", "c"}));
    EXPECT_EQ(refills.count(), 1);
}

TEST_F(JobQueueTest, AnUnreadableStoreAtLoadIsKeptAsideAndTheQueueStartsEmpty) {
    const QByteArray damaged = encode_job_store({"a", "b"})->chopped(3);
    put_store(damaged);
    JobQueue queue(store_path);
    QSignalSpy kept(&queue, &JobQueue::store_kept_aside);
    queue.load();
    EXPECT_EQ(queue.count(), 0);
    ASSERT_EQ(kept.count(), 1);
    const StoreSetAside aside = kept.at(0).at(0).value<StoreSetAside>();
    const QString kept_path = aside.kept_path;
    EXPECT_TRUE(QFileInfo(kept_path).fileName().startsWith("jobs.unreadable-"));
    EXPECT_TRUE(kept_path.endsWith(".dat"));
    EXPECT_FALSE(aside.reason.isEmpty());
    EXPECT_FALSE(aside.written_back);
    QFile file(kept_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);  // kept byte for byte
    EXPECT_FALSE(QFile::exists(store_path));

    // A second bad store in the same second gets a name of its own.
    put_store("not a job list");
    JobQueue again(store_path);
    QSignalSpy kept_again(&again, &JobQueue::store_kept_aside);
    again.load();
    ASSERT_EQ(kept_again.count(), 1);
    EXPECT_NE(kept_again.at(0).at(0).value<StoreSetAside>().kept_path, kept_path);
    EXPECT_TRUE(QFile::exists(kept_path));
    ASSERT_TRUE(again.append({"new"}));
    EXPECT_EQ(stored_lines(), QStringList({"new"}));
}

TEST_F(JobQueueTest, AStoreThatGoesBadWhileOpenIsKeptAsideAndTheListWrittenBack) {
    JobQueue queue(store_path);
    queue.load();
    ASSERT_TRUE(queue.append({"a", "b"}));
    QSignalSpy kept(&queue, &JobQueue::store_kept_aside);
    put_store("garbage that is not a store");
    EXPECT_TRUE(queue.poll());
    ASSERT_EQ(kept.count(), 1);
    EXPECT_TRUE(kept.at(0).at(0).value<StoreSetAside>().written_back);
    EXPECT_EQ(queue.lines(), QStringList({"a", "b"}));
    EXPECT_EQ(stored_lines(), QStringList({"a", "b"}));
    QFile file(kept.at(0).at(0).value<StoreSetAside>().kept_path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("garbage that is not a store"));
    EXPECT_FALSE(queue.poll());
    EXPECT_EQ(kept.count(), 1);  // said once
}

TEST_F(JobQueueTest, AChangeWaitsForTheLockABoundedTimeAndFailsWithoutTouchingTheStore) {
    JobQueue queue(store_path);
    queue.load();
    ASSERT_TRUE(queue.append({"a"}));
    queue.set_lock_wait_ms(200);
    {
        QLockFile held(store_path + ".lock");
        ASSERT_TRUE(held.tryLock(0));
        const Status added = queue.append({"b"});
        EXPECT_FALSE(added);
        EXPECT_EQ(added.error(), "The job list is being changed by another copy of the program. Try again.");
        EXPECT_EQ(queue.lines(), QStringList({"a"}));
        EXPECT_EQ(stored_lines(), QStringList({"a"}));
    }
    EXPECT_TRUE(queue.append({"b"}));
    EXPECT_EQ(stored_lines(), QStringList({"a", "b"}));
}

TEST_F(JobQueueTest, AFailedWriteLeavesTheListAsItWasAndSaysWhy) {
    // A store whose folder has gone: the lock file and the temporary file cannot be made.
    JobQueue queue(dir.filePath("gone/jobs.dat"));
    queue.set_lock_wait_ms(100);
    queue.load();
    const Status added = queue.append({"a"});
    EXPECT_FALSE(added);
    EXPECT_FALSE(added.error().isEmpty());
    EXPECT_EQ(queue.count(), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("gone")));
}

// The window's reads run on a worker thread: the model shows no rows until the read is taken in,
// but whatever needs the list waits for it; a poll result is taken in only when the list did not
// change meanwhile, and it keeps each line's identity as the poll on the GUI thread does.
TEST_F(JobQueueTest, BackgroundReadsGiveTheSameListAndNeverUndoAChangeMadeMeanwhile) {
    put_store(*encode_job_store({"a", "b", "a"}));
    JobQueue queue(store_path);
    // The rows appear by themselves once the read is done.
    QSignalSpy reset(&queue, &QAbstractItemModel::modelReset);
    queue.load_in_background();
    EXPECT_TRUE(reset.wait(10000));
    EXPECT_EQ(queue.rowCount(), 3);
    JobQueue waiting(store_path);
    waiting.load_in_background();
    EXPECT_EQ(waiting.lines(), QStringList({"a", "b", "a"}));  // waits for the read
    EXPECT_EQ(queue.lines(), QStringList({"a", "b", "a"}));
    const quint64 second_a = queue.at(2).id;

    JobQueue other(store_path);
    other.load();
    ASSERT_TRUE(other.remove({other.at(0).id}));
    ASSERT_TRUE(other.append({"c"}));
    QSignalSpy refills(&queue, &JobQueue::refilled);
    queue.poll_in_background();
    EXPECT_TRUE(refills.wait(10000));
    EXPECT_EQ(queue.lines(), QStringList({"b", "a", "c"}));
    EXPECT_EQ(queue.row_of(second_a), 1);

    // A change made here while the poll's read is under way wins: the poll's older result is
    // dropped, and the store and the list hold both copies' changes.
    ASSERT_TRUE(other.append({"d"}));
    QSignalSpy settled(&queue, &JobQueue::poll_settled);
    ASSERT_TRUE(queue.poll_in_background());
    ASSERT_TRUE(queue.append({"e"}));
    ASSERT_TRUE(settled.wait(10000));
    EXPECT_EQ(queue.lines(), QStringList({"b", "a", "c", "d", "e"}));
    EXPECT_EQ(stored_lines(), queue.lines());
    // The store is as this copy left it: a poll, if it reads at all, changes nothing.
    if (queue.poll_in_background()) {
        ASSERT_TRUE(settled.wait(10000));
    }
    EXPECT_EQ(queue.lines(), QStringList({"b", "a", "c", "d", "e"}));
}

TEST_F(JobQueueTest, TheStoreFileReadsBackWholeAtAnySizeAndACutFileIsUnreadable) {
    // Small stores are read through heap memory, large ones (a megabyte and more) through a buffer
    // of their own: both give the lines back, and a file cut short anywhere gives an error value.
    const JobStore store(store_path);
    for (const int count : {1, 5, 3000}) {
        QStringList lines;
        for (int i = 0; i < count; ++i) {
            lines.append(QStringLiteral("Job %1 \u00e9 ").arg(i) + QString(680, QLatin1Char('x')));
        }
        const QByteArray bytes = *encode_job_store(lines);
        put_store(bytes);
        const StoreRead read = store.read();
        ASSERT_EQ(read.state, StoreRead::State::Lines) << count << read.error.toStdString();
        EXPECT_EQ(read.lines, lines) << count;
        EXPECT_EQ(read.stamp, store_stamp(store_path));
        for (const qsizetype cut : {qsizetype(3), bytes.size() / 2, bytes.size() - 1}) {
            put_store(bytes.left(cut));
            const StoreRead short_read = store.read();
            EXPECT_EQ(short_read.state, StoreRead::State::Unreadable) << count << " cut at " << cut;
            EXPECT_FALSE(short_read.error.isEmpty());
        }
    }
}
