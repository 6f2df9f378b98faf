// Stored files that are not files: a link to a device that never ends, a FIFO, a folder, a file
// far larger than any real one. Each reader refuses them quickly, start-up keeps them aside and
// goes on, and nothing hangs or fills memory.

#include "core/util/stored_file.h"
#include "core/jobs/running_outputs.h"
#include "core/queue/job_queue.h"
#include "core/queue/job_store.h"
#include "core/settings/ini_file.h"
#include "gui/shell/start_up.h"
#include "scripted_dialogs.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrentRun>

#include "core_application.h"

using namespace sonabrel;

namespace {

enum class Kind { Regular, LinkToZero, Fifo, Folder, TooLarge, LinkToNothing, Missing };

struct Case {
    const char* name;
    Kind kind;
    StoredFileState state;
};

// Puts a thing of `kind` at `path`.
void make(const QString& path, Kind kind, qint64 limit) {
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
        case Kind::Regular: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[section]\nkey = value\n");
            break;
        }
        case Kind::LinkToZero:
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
            break;
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
            break;
        case Kind::Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        case Kind::TooLarge: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(limit + 1));
            break;
        }
        case Kind::LinkToNothing:
            ASSERT_TRUE(QFile::link(path + QStringLiteral(".gone"), path));
            break;
        case Kind::Missing:
            break;
    }
}

// A reader that hangs (a FIFO) or reads without end (/dev/zero) fails the test instead of hanging
// it or taking the machine's memory: the read runs on a worker with a deadline, under a bound on
// the address space.
template <typename Read>
auto within_limits(Read read) {
    rlimit saved{};
    getrlimit(RLIMIT_AS, &saved);
    rlimit bounded = saved;
    bounded.rlim_cur = std::min<rlim_t>(saved.rlim_cur, rlim_t(8) * 1024 * 1024 * 1024);
    setrlimit(RLIMIT_AS, &bounded);
    auto future = QtConcurrent::run(read);
    QElapsedTimer waited;
    waited.start();
    while (!future.isFinished() && waited.elapsed() < 10000) {
        QThread::msleep(10);
    }
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_TRUE(future.isFinished()) << "the read did not end within 10 s";
    return future;
}

const Case kCases[] = {
    {"regular", Kind::Regular, StoredFileState::Open},
    {"link to /dev/zero", Kind::LinkToZero, StoredFileState::NotRegular},
    {"fifo", Kind::Fifo, StoredFileState::NotRegular},
    {"folder", Kind::Folder, StoredFileState::NotRegular},
    {"too large", Kind::TooLarge, StoredFileState::TooLarge},
    {"link to nothing", Kind::LinkToNothing, StoredFileState::Absent},
    {"missing", Kind::Missing, StoredFileState::Absent},
};

class StoredFiles : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { test::ensure_core_application(); }
    QTemporaryDir dir;
};

}  // namespace

TEST_P(StoredFiles, OnlyARegularFileWithinItsLimitIsRead) {
    const Case& c = GetParam();
    const QString path = dir.filePath(QStringLiteral("stored"));
    constexpr qint64 kLimit = 4096;
    make(path, c.kind, kLimit);
    auto read = within_limits([path] { return read_stored_file(path, kLimit); });
    if (!read.isFinished()) {
        return;
    }
    const StoredFileRead result = read.result();
    EXPECT_EQ(result.opened.state, c.state);
    EXPECT_EQ(result.ok(), c.state == StoredFileState::Open);
    if (result.ok()) {
        EXPECT_EQ(result.bytes, QByteArray("[section]\nkey = value\n"));
    } else {
        EXPECT_TRUE(result.bytes.isEmpty());
        EXPECT_EQ(result.opened.error.isEmpty(), c.state == StoredFileState::Absent);
    }
}

// config.ini and profiles.ini: start-up sets the thing aside under the damaged name, writes fresh
// settings in its place and says so; reading it meanwhile never blocks or fills memory.
TEST_P(StoredFiles, StartUpSetsASettingsFileThatIsNoFileAside) {
    const Case& c = GetParam();
    if (c.kind == Kind::Regular || c.kind == Kind::LinkToNothing || c.kind == Kind::Missing ||
        c.kind == Kind::Folder) {
        return;  // ordinary start-ups, and a folder (refused, not moved: the config files' own tests)
    }
    const Workspace workspace(dir.path());
    ASSERT_TRUE(workspace.create_folders());
    for (const QString& file : {workspace.config_ini(), workspace.profiles_ini()}) {
        SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
        QFile::remove(file);
        make(file, c.kind, kSettingsFileLimit);
        EXPECT_TRUE(read_ini(file).sections().isEmpty());
        auto started = within_limits([workspace] { return prepare_workspace(workspace); });
        if (!started.isFinished()) {
            return;
        }
        const StartUp start = started.result();
        EXPECT_TRUE(QFileInfo(file).isFile());
        EXPECT_LT(QFileInfo(file).size(), 64 * 1024);
        EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".damaged")) ||
                    QFileInfo(file + QStringLiteral(".damaged")).isSymLink());
        EXPECT_FALSE(read_ini(workspace.config_ini()).sections().isEmpty());
        EXPECT_TRUE(start.messages.isEmpty()) << start.messages.join('\n').toStdString();
        ASSERT_EQ(start.repairs.size(), 1);
        const QString reason = c.kind == Kind::TooLarge ? QStringLiteral("it is larger than 16 MB")
                                                        : QStringLiteral("it is not a regular file");
        EXPECT_EQ(start.repairs.first(),
                  "The settings file " + QDir::toNativeSeparators(file) + " could not be read (" + reason +
                      "). It was set aside as " + QDir::toNativeSeparators(file + ".damaged") +
                      ", and a new one with the default settings was written in its place.");
        QFile::remove(file + QStringLiteral(".damaged"));
        QDir(file + QStringLiteral(".damaged")).removeRecursively();
    }
}

// jobs.dat: the Job Manager's queue is kept aside and starts empty.
TEST_P(StoredFiles, AJobStoreThatIsNoFileIsKeptAsideAndTheQueueStartsEmpty) {
    const Case& c = GetParam();
    if (c.kind == Kind::Regular || c.kind == Kind::TooLarge) {
        return;  // real stores; a 128 MB one is not worth writing here
    }
    const QString path = dir.filePath(QStringLiteral("jobs.dat"));
    make(path, c.kind, kJobStoreLimit);
    auto read = within_limits([path] { return JobStore(path).read(); });
    if (!read.isFinished()) {
        return;
    }
    const StoreRead result = read.result();
    if (c.state == StoredFileState::Absent) {
        EXPECT_EQ(result.state, StoreRead::State::Absent);
        return;
    }
    EXPECT_EQ(result.state, StoreRead::State::Unreadable);
    EXPECT_EQ(result.error, "it is not a regular file");
    JobQueue queue(path);
    QSignalSpy kept(&queue, &JobQueue::store_kept_aside);
    queue.load();
    EXPECT_EQ(queue.count(), 0);
    EXPECT_EQ(kept.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(path) && !QFileInfo(path).isFile());
}

// The marks of running outputs: a mark holds one path, so anything that is not a small regular
// file is no mark of ours and is left where it is, read neither whole nor at all.
TEST_P(StoredFiles, ARunningOutputMarkThatIsNoMarkIsLeftAlone) {
    const Case& c = GetParam();
    if (c.kind == Kind::Missing) {
        return;
    }
    const QString folder = running_outputs_folder(dir.path());
    ASSERT_TRUE(QDir().mkpath(folder));
    // Process 1's start time is never "0", so the maker of this mark counts as gone.
    const QString mark = folder + QStringLiteral("/1-0-1.txt");
    make(mark, c.kind, kSmallFileLimit);
    auto settled = within_limits([folder] { return settle_interrupted_outputs(folder, false); });
    if (!settled.isFinished()) {
        return;
    }
    const QList<InterruptedOutput> outputs = settled.result();
    if (c.kind == Kind::Regular) {
        ASSERT_EQ(outputs.size(), 1);
        EXPECT_EQ(outputs.first().output, QStringLiteral("[section]\nkey = value\n"));
        EXPECT_FALSE(QFileInfo::exists(mark));
        return;
    }
    EXPECT_TRUE(outputs.isEmpty());
    if (c.kind == Kind::TooLarge) {
        EXPECT_EQ(QFileInfo(mark).size(), kSmallFileLimit + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoredFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                          QStringLiteral("_"));
                             return name.toStdString();
                         });
