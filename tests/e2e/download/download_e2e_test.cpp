// The downloader with the real yt-dlp and FFmpeg against a web server of the test's own on
// 127.0.0.1, serving media made with FFmpeg. Nothing leaves the machine.
#include "core/download/download_run.h"
#include "core/process/process_tree.h"
#include "core/settings/ini_file.h"
#include "core/settings/tool_paths.h"
#include "gui/shell/start_up.h"
#include "gui/tools/download_progress_window.h"
#include "gui/tools/fetchwell_window.h"
#include "local_media_server.h"
#include "media_fixtures.h"
#include "scripted_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace sonabrel;

namespace {

// Upper limit for one download, in milliseconds (two minutes). It also has to cover the
// rate-limited one.
constexpr int kDownloadTimeoutMs = 120000;

// The stream types of a file as ffprobe reads them, for example "video,audio".
QString stream_types(const QString& path) {
    // ffprobe prints one type per line, so "video\naudio\n" becomes "video,audio". A timeout or a
    // non-zero exit code gives an empty string, which matches none of the expected values.
    QProcess ffprobe;
    ffprobe.start(test::find_on_path("ffprobe"),
                  {"-v", "error", "-show_entries", "stream=codec_type", "-of", "csv=p=0", path});
    if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(ffprobe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).join(',');
}

// Everything in a folder, hidden entries included.
QStringList folder_entries(const QString& folder) {
    // Hidden entries count because a run keeps its partial files in a folder whose name starts
    // with ".fetchwell-". Without them, a leftover folder would look like an empty one. Sorting by
    // name lets tests compare whole lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Linux keeps the arguments of a process in this file, each ended by a zero byte, so the list
// closes with an empty string. A process that is already gone gives an empty list, which callers
// can use as a sign to try again.
QStringList command_line(process_tree::ProcessId process) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(process));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList arguments;
    for (const QByteArray& part : file.readAll().split('\0')) {
        arguments << QString::fromUtf8(part);
    }
    return arguments;
}

// The media folder and the web server are shared by the whole suite, because encoding the clips is
// slow. The workspace, output folder, dialogs and downloader window are new for each test, so
// downloads and queued answers do not carry over.
class DownloadEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        served = new QTemporaryDir;
        const QString folder = served->path();
        // A small MKV with video and audio, and a larger one (a few hundred kilobytes) for the rate
        // and cancel tests.
        test::make_media(folder, "clip.mkv",
                         test::lavfi_video(2) + test::lavfi_sine(2) +
                             QStringList{"-c:v", "libx264", "-c:a", "aac", "-shortest"});
        // The noise keeps the picture hard to compress, so the encoder really spends its bit rate:
        // 1200k bits per second for 2 seconds is about 300000 bytes, above the 200000 that SetUp()
        // requires.
        test::make_media(folder, "big.mkv",
                         QStringList{"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2,noise=alls=60:allf=t"} +
                             test::lavfi_sine(2) +
                             QStringList{"-c:v", "mpeg4", "-b:v", "1200k", "-c:a", "aac", "-shortest"});
        test::make_media(folder, "second.mkv",
                         test::lavfi_video(3) + test::lavfi_sine(3, 44100, 660) +
                             QStringList{"-c:v", "libx264", "-c:a", "aac", "-shortest"});
        // The server has to be up before the page is written, because the page contains a link
        // with the server's port. Its title holds a slash, a colon and brackets to exercise the
        // clean-up of names.
        server = new test::LocalMediaServer(folder);
        QFile page(QDir(folder).filePath("page.html"));
        if (page.open(QIODevice::WriteOnly)) {
            page.write(QStringLiteral("<html><head><meta property=\"og:title\" content=\"Part 1/2: Live (HD)\">"
                                      "<meta property=\"og:video\" content=\"%1\"></head><body></body></html>")
                           .arg(server->url("clip.mkv"))
                           .toUtf8());
        }
    }

    static void TearDownTestSuite() {
        // The server goes first, since it serves files out of the folder that is deleted next.
        delete server;
        delete served;
        server = nullptr;
        served = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server && server->ok()) << "the test web server did not start";
        ASSERT_FALSE(test::find_on_path("yt-dlp").isEmpty()) << "yt-dlp is not installed";
        // A smaller file would pass through the rate limit too quickly to measure and could finish
        // before the cancel test acts.
        ASSERT_GT(QFileInfo(QDir(served->path()).filePath("big.mkv")).size(), 200000);
        prepare_workspace(Workspace(home.path()));
        settings = std::make_unique<SettingsService>(Workspace(home.path()));
        ASSERT_TRUE(settings->store(keys::ffmpeg_path, quote_path(test::find_on_path("ffmpeg"))).ok());
        window = std::make_unique<FetchwellWindow>(*settings, dialogs, desktop, &main_window);
        // The unique_ptr owns the window. If closing it also deleted it, the pointer would delete
        // it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
    }

    // Destroys the window while the settings, the dialogs and its parent widget, which it was
    // built with, still exist.
    void TearDown() override { window.reset(); }

    void add_link(const QString& link) {
        window->remove_text();
        window->link_text()->setPlainText(link);
        // The spy must exist before apply_link() to catch the signal. wait() counts only a signal
        // that arrives while it is waiting, so the lookup has to end later, from the event loop. A
        // failed assertion here leaves only this helper, and the calling test goes on.
        QSignalSpy looked_up(window.get(), &FetchwellWindow::link_looked_up);
        window->apply_link();
        ASSERT_TRUE(looked_up.wait(60000));
    }

    void choose_folder() {
        // The answer is queued first because file_save() asks for the folder at once.
        dialogs.file_answers.enqueue(output.path());
        window->file_save();
    }

    // Returns null unless start_job() emits download_started exactly once before it returns. The
    // QPointer turns null by itself when the progress window is deleted, which is how the tests
    // notice the end of a download.
    QPointer<DownloadProgressWindow> start() {
        QSignalSpy started(window.get(), &FetchwellWindow::download_started);
        window->start_job();
        if (started.count() != 1) {
            return nullptr;
        }
        return started.first().first().value<DownloadProgressWindow*>();
    }

    // Waits until the download's window has closed (finished or cancelled) or shows a failure.
    static bool wait_until_done(const QPointer<DownloadProgressWindow>& progress) {
        // True means only that the download ended. Callers then look at the pointer: null means
        // the window closed, and a window still there means a failure.
        return QTest::qWaitFor([&] { return !progress || progress->failed(); }, kDownloadTimeoutMs);
    }

    // Starts a download and waits for it; returns the files the output folder then holds.
    QStringList download(const QString& link) {
        add_link(link);
        choose_folder();
        QPointer<DownloadProgressWindow> progress = start();
        EXPECT_TRUE(progress);
        EXPECT_TRUE(wait_until_done(progress));
        // A window that is still there has failed or run out of time, and its text field holds the
        // explanation.
        if (progress) {
            ADD_FAILURE() << "download failed: " << progress->text_field()->toPlainText().toStdString();
        }
        return folder_entries(output.path());
    }

    // Plain pointers, because the suite's static set-up and tear-down functions decide their
    // lifetime rather than any one test object.
    static QTemporaryDir* served;
    static test::LocalMediaServer* server;
    QTemporaryDir home;
    QTemporaryDir output;
    test::ScriptedDialogs dialogs;
    test::RecordingDesktop desktop;
    QWidget main_window;
    std::unique_ptr<SettingsService> settings;
    std::unique_ptr<FetchwellWindow> window;
};

QTemporaryDir* DownloadEndToEnd::served = nullptr;
test::LocalMediaServer* DownloadEndToEnd::server = nullptr;

TEST_F(DownloadEndToEnd, MuxedModeSavesTheVideoWithItsAudioUnderTheMediasTitle) {
    add_link(server->url("page.html"));
    // The characters / : ( ) are dropped from the page's title "Part 1/2: Live (HD)", which leaves
    // "Part 12 Live HD".
    EXPECT_EQ(window->input_label()->text(), "Part 12 Live HD");
    choose_folder();
    QPointer<DownloadProgressWindow> progress = start();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->windowTitle(), "Part 12 Live HD");
    double highest = 0;
    // Connected straight after start(), before the event loop runs again, so early reports are not
    // missed. The highest value is kept because the window, and the run with it, is gone by the
    // time of the comparison.
    QObject::connect(progress->run(), &download::DownloadRun::progress, [&](double percent) {
        highest = std::max(highest, percent);
    });
    QStringList messages;
    QObject::connect(progress->run(), &download::DownloadRun::message,
                     [&](const QString& text) { messages << text; });
    ASSERT_TRUE(wait_until_done(progress));
    ASSERT_FALSE(progress) << progress->text_field()->toPlainText().toStdString();
    EXPECT_DOUBLE_EQ(highest, 100.0);
    // yt-dlp's messages reach the text field, without the name of the run's partial-files folder.
    EXPECT_TRUE(messages.filter("[download] Destination: Part 1").size() == 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.filter(".fetchwell-").isEmpty()) << messages.join('\n').toStdString();

    const QStringList files = folder_entries(output.path());
    ASSERT_EQ(files.size(), 1) << files.join(" | ").toStdString();
    // yt-dlp keeps the title in the file name, with look-alikes for the characters a name cannot hold.
    EXPECT_TRUE(files.first().startsWith("Part 1")) << files.first().toStdString();
    EXPECT_TRUE(files.first().endsWith(" Live (HD).mkv")) << files.first().toStdString();
    EXPECT_EQ(stream_types(QDir(output.path()).filePath(files.first())), "video,audio");
    // The folder choice is the only dialog: a successful download ends without a message.
    EXPECT_TRUE(dialogs.calls.size() == 1 && dialogs.calls.first().kind == "folder");
}

TEST_F(DownloadEndToEnd, AudioOnlyExtractsAsDeliveredOrEncodesToTheChosenCodec) {
    struct Row {
        QString audio_label;
        QString file;
        QString codec;
    };
    // The clip's audio is AAC. Extracting it as it is gives an .m4a that still holds aac, while
    // the second row has to re-encode.
    const QList<Row> rows{{"Extract Only", "clip.m4a", "aac"}, {"Encode to mp3", "clip.mp3", "mp3"}};
    window->highest_quality_audio_only_toggle();
    for (const Row& row : rows) {
        // removeRecursively() deletes the folder itself as well, so it is created again. Otherwise
        // clip.m4a from the first row would show up in the second row's listing.
        QDir(output.path()).removeRecursively();
        QDir().mkpath(output.path());
        window->audio_format_menu()->setCurrentText(row.audio_label);
        const QStringList files = download(server->url("clip.mkv"));
        ASSERT_EQ(files, QStringList{row.file}) << row.audio_label.toStdString();
        const QString path = QDir(output.path()).filePath(row.file);
        // The comma after the codec name makes this a match of the whole name and not just of its
        // beginning.
        EXPECT_TRUE(test::probe_audio(path).startsWith(row.codec + ",")) << test::probe_audio(path).toStdString();
        EXPECT_EQ(stream_types(path), "audio");
    }
}

TEST_F(DownloadEndToEnd, RateLimitReachesYtDlpInBytesPerSecondAndSlowsTheDownload) {
    const QString link = server->url("big.mkv");
    const double size = static_cast<double>(QFileInfo(QDir(served->path()).filePath("big.mkv")).size());
    add_link(link);
    choose_folder();

    // One download, timed from Start Job until its window closes, and from its first progress report
    // to its last: the transfer alone, without yt-dlp's start-up, which a loaded machine stretches.
    struct Timing {
        double total_s = 0;
        double transfer_s = 0;
        QStringList arguments;
    };
    // Runs one download of the link already applied and leaves the output folder empty again, so
    // that the limited and the unlimited run start from the same position.
    const auto timed = [&]() -> Timing {
        Timing timing;
        QElapsedTimer clock;
        clock.start();
        QPointer<DownloadProgressWindow> progress = start();
        EXPECT_TRUE(progress);
        qint64 first_report = -1;
        qint64 last_report = -1;
        QObject::connect(progress->run(), &download::DownloadRun::progress, [&](double) {
            last_report = clock.elapsed();
            if (first_report < 0) {
                first_report = last_report;
            }
        });
        // The command line can be read only while the process lives, so it is fetched inside the
        // polling loop, as soon as there is a process id, and tried again while it comes back
        // empty.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            if (progress && timing.arguments.isEmpty() && !progress->run()->process_ids().isEmpty()) {
                timing.arguments = command_line(progress->run()->process_ids().first());
            }
            return !progress || progress->failed();
        }, kDownloadTimeoutMs));
        EXPECT_FALSE(progress);
        timing.total_s = clock.elapsed() / 1000.0;
        // With no progress report at all both marks stay at -1 and the transfer time is 0, which
        // fails the lower bound of the limited run.
        timing.transfer_s = (last_report - first_report) / 1000.0;
        EXPECT_EQ(folder_entries(output.path()), QStringList{"big.mkv"});
        // The next run must fetch the file again instead of finding it already there.
        QFile::remove(QDir(output.path()).filePath("big.mkv"));
        return timing;
    };

    const Timing unlimited = timed();  // the control, in the same run
    window->rate_menu()->setCurrentText("1 - MiB");
    const Timing limited = timed();

    const qsizetype at = limited.arguments.indexOf("--limit-rate");
    ASSERT_GE(at, 0) << limited.arguments.join(' ').toStdString();
    // 131072 is 1048576 / 8: the menu's figure counts bits, and yt-dlp takes bytes per second.
    // value() gives an empty string if the option were the last argument, so the comparison fails
    // without reading past the end.
    EXPECT_EQ(limited.arguments.value(at + 1), "131072");

    // For a file of 300000 bytes this is about 2.3 seconds, which makes the accepted range roughly
    // 1.4 to 29 seconds.
    const double expected_s = size / 131072.0;
    std::printf("big.mkv, %.0f bytes; the rate says %.2f s\n"
                "  unlimited:       transfer %.2f s, Start Job to closed window %.2f s\n"
                "  1 - MiB limited: transfer %.2f s, Start Job to closed window %.2f s\n",
                size, expected_s, unlimited.transfer_s, unlimited.total_s, limited.transfer_s, limited.total_s);
    // Generous bounds: the machine is shared and loaded. A limit can only be met or undershot.
    EXPECT_GE(limited.transfer_s, expected_s * 0.6);
    EXPECT_LE(limited.transfer_s, expected_s * 4 + 20);
    EXPECT_LT(unlimited.transfer_s, limited.transfer_s);
}

TEST_F(DownloadEndToEnd, CancelEndsTheProcessesAndLeavesNoPartialFile) {
    add_link(server->url("slow/big.mkv"));
    choose_folder();
    QPointer<DownloadProgressWindow> progress = start();
    ASSERT_TRUE(progress);
    // Wait until bytes arrive, so there is a partial file to clean up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !progress || progress->progress_bar()->value() >= 1; }, 60000));
    ASSERT_TRUE(progress) << "the slow download ended before it could be cancelled";
    // The ids are copied now, because the run can no longer be asked once its window has closed.
    const QList<process_tree::ProcessId> processes = progress->run()->process_ids();
    ASSERT_FALSE(processes.isEmpty());
    QStringList partial;
    // Lists each entry together with its contents, in the form "folder:file,file". Exactly one
    // entry is expected, and a ".part" file in it proves that the cancel has something to remove.
    for (const QString& entry : folder_entries(output.path())) {
        partial << entry + ":" + folder_entries(QDir(output.path()).filePath(entry)).join(',');
    }
    EXPECT_EQ(partial.size(), 1);
    EXPECT_TRUE(partial.value(0).contains(".part")) << partial.join(' ').toStdString();

    // Closing the window asks for confirmation, so the "yes" must be queued before close().
    dialogs.answers.enqueue(true);
    progress->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !progress; }, 30000));
    EXPECT_EQ(dialogs.calls.last().title, "Prompt");
    EXPECT_EQ(dialogs.calls.last().text, "Are you sure you want to stop progress?");
    for (const process_tree::ProcessId process : processes) {
        // Either there is no state to read, as for a process that is gone, or it is Z, a process
        // that has ended and waits for its parent to collect it.
        const char state = process_tree::state(process);
        EXPECT_TRUE(state == '\0' || state == 'Z') << process << " is still there: " << state;
    }
    EXPECT_EQ(folder_entries(output.path()), QStringList());
    // A cancel is not a failure: nothing else was shown.
    EXPECT_EQ(dialogs.calls.size(), 2);
}

TEST_F(DownloadEndToEnd, MissingMediaShowsYtDlpsErrorAndTheWindowStays) {
    const QString link = server->url("missing.mkv");
    add_link(link);
    // The lookup finds no title for a missing file, so the link itself serves as the name, here
    // and in the title of the progress window.
    EXPECT_EQ(window->input_label()->text(), link);
    choose_folder();
    QPointer<DownloadProgressWindow> progress = start();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->windowTitle(), link);
    ASSERT_TRUE(wait_until_done(progress));
    // Unlike after a success, the window must still exist, because it is where the user reads the
    // error.
    ASSERT_TRUE(progress);
    ASSERT_TRUE(progress->failed());
    EXPECT_TRUE(progress->isVisible());
    const QString text = progress->text_field()->toPlainText();
    EXPECT_TRUE(text.startsWith("ERROR:")) << text.toStdString();
    EXPECT_TRUE(text.contains("404")) << text.toStdString();
    EXPECT_EQ(folder_entries(output.path()), QStringList());
    progress->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !progress; }, 5000));
}

TEST_F(DownloadEndToEnd, TwoDownloadsAtOnceEachFinishInTheirOwnWindow) {
    // Chosen once: both downloads go to the same folder, so their partial files must not disturb
    // each other.
    choose_folder();
    // The first is the larger file, served slowly, so it still runs while the second link is looked up.
    add_link(server->url("slow/big.mkv"));
    QPointer<DownloadProgressWindow> first = start();
    // add_link() clears the link field while the first download is running, and that must not
    // affect it.
    add_link(server->url("slow/second.mkv"));
    QPointer<DownloadProgressWindow> second = start();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(first->windowTitle(), "big");
    EXPECT_EQ(second->windowTitle(), "second");
    EXPECT_EQ(window->progress_windows().size(), 2);
    ASSERT_TRUE(wait_until_done(first));
    ASSERT_TRUE(wait_until_done(second));
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(folder_entries(output.path()), QStringList({"big.mkv", "second.mkv"}));
    EXPECT_EQ(stream_types(QDir(output.path()).filePath("second.mkv")), "video,audio");
}

TEST_F(DownloadEndToEnd, ClosingTheDownloaderCancelsEveryDownload) {
    choose_folder();
    add_link(server->url("slow/big.mkv"));
    QPointer<DownloadProgressWindow> progress = start();
    ASSERT_TRUE(progress);
    // Waits for a real process, since the check below would prove nothing with an empty list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !progress || !progress->run()->process_ids().isEmpty(); }, 30000));
    const QList<process_tree::ProcessId> processes = progress ? progress->run()->process_ids() : QList<qint64>();
    // One "yes" is queued to confirm the close, which must then cancel the running download.
    dialogs.answers.enqueue(true);
    ASSERT_TRUE(window->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !progress; }, 30000));
    for (const process_tree::ProcessId process : processes) {
        const char state = process_tree::state(process);
        EXPECT_TRUE(state == '\0' || state == 'Z') << process << " is still there: " << state;
    }
    EXPECT_EQ(folder_entries(output.path()), QStringList());
}

}  // namespace
