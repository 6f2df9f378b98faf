// Queued runs in the job manager with the real FFmpeg: list and single runs, the drawer, the
// first-progress-line removal, old outputs renamed, Cancel, Cancel All Jobs, the close box and logs.
#include "core/jobs/job_run.h"
#include "gui_suite.h"
#include "core/queue/queue_runner.h"
#include "gui/widgets/hover_button.h"
#include "job_manager_fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

using namespace sonabrel;
using test::QueueProgram;
using test::quoted;

namespace {

// Drives the job manager window through real encodes and checks what the user sees, what stays
// queued and what lands on disk. Each test builds its own program, queues job lines, clicks a
// start button and then polls until the run is over and the drawer has closed. A job's line leaves
// the queue once its encode is under way, so the tests watch the queue count to know when a slow
// job can be cancelled, paused or closed on. Prompt answers are queued before the click that
// raises the prompt.
constexpr int kRunTimeout = 90000;

// Returns void because QVERIFY leaves the enclosing function with a plain return when it fails.
void write_file(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A file that can't be opened reads as empty, so comparing the result with non-empty content also
// proves that the file exists.
QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The end of the encode alone is not enough: the drawer must also have finished moving and be
// closed, since the tests go on to check the emptied text and the main window's return.
bool run_over(JobManagerWindow& manager) {
    return !manager.run_in_progress() && manager.drawer_settled() && !manager.drawer_open();
}

// A job of 30 s of sine read in real time: it is still running whenever the test acts on it.
QString slow_input() {
    // The -re option makes ffmpeg read at native speed, so 30 s of sine takes about 30 s to
    // encode, where the 1 s tone is done almost at once. That still fits within the 90 s timeout
    // if the job is left to finish.
    return "-re -f lavfi -i sine=frequency=440:sample_rate=48000:duration=30";
}

}  // namespace

class JobManagerRunTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    QString tone;

    QString tone_input() const { return "-i " + quoted(tone); }

private slots:
    void initTestCase() {
        // Two channels are asked for here so that the outputs can be checked for "ac3,2,", codec
        // and channel count together.
        tone = test::make_media(media.path(), "tone.wav", test::lavfi_sine(1.0) + QStringList{"-ac", "2"});
        QVERIFY(!tone.isEmpty());
    }

    void start_all_jobs_runs_the_list_in_order_and_renames_existing_outputs() {
        QueueProgram program;
        JobManagerWindow& manager = program.manager();
        const QString a = program.path("a.ac3");
        const QString b = program.path("b.ac3");
        const QString c = program.path("c.ac3");
        const QString d = program.path("d.ac3");
        write_file(a, "old a");
        write_file(b, "old b");
        // With the plain [old_file] name already taken, the rename of b.ac3 has to find another
        // one, while a.ac3 gets the plain name. Both older contents must survive.
        write_file(program.path("b[old_file].ac3"), "older b");
        QVERIFY(manager.add_jobs({program.job("a.wav", tone_input(), a, 1000.0),
                                  program.job("b.wav", tone_input(), b, 1000.0),
                                  program.job("c.wav", tone_input(), c, 1000.0)}));
        // Records the queue length at each removal signal, which is sent after the line has gone.
        QList<int> left_at_removal;
        connect(&manager.runner(), &QueueRunner::job_line_removed, this,
                [&] { left_at_removal << manager.queue().count(); });

        manager.start_all_button()->click();
        QVERIFY(manager.run_in_progress());
        QVERIFY(manager.drawer_open());
        QVERIFY(!manager.start_selected_button()->isEnabled() && !manager.start_all_button()->isEnabled());
        // The menu entry is picked by position, so an action inserted before it would shift this
        // check to another entry.
        QVERIFY(!manager.popup_menu()->actions().at(3)->isEnabled());
        QVERIFY(!program.window->isVisible());  // the main window is withdrawn during a run
        QVERIFY(manager.progress_bar()->isVisible() && !manager.no_duration_notice()->isVisible());
        QCOMPARE(manager.cancel_all_button()->text(), QStringLiteral("Cancel\nAll Jobs"));
        // Added during the run: run at its end.
        QVERIFY(manager.add_jobs({program.job("d.wav", tone_input(), d, 1000.0)}));

        QTRY_VERIFY_WITH_TIMEOUT(run_over(manager), kRunTimeout);
        // Four lines in all, as d was added before the first removal: 3 are left when a goes, then
        // 2, 1 and 0. One removal per job also shows that the lines go singly and not all at the
        // start.
        QCOMPARE(left_at_removal, (QList<int>{3, 2, 1, 0}));
        QCOMPARE(program.stored_lines(), QStringList{});
        for (const QString& output : {a, b, c, d}) {
            QVERIFY2(test::probe_audio(output).startsWith("ac3,2,"), qPrintable(output));
        }
        QCOMPARE(read_file(program.path("a[old_file].ac3")), QByteArray("old a"));
        QCOMPARE(read_file(program.path("b[old_file].ac3")), QByteArray("older b"));
        // Square brackets open a character set in a wildcard, so each literal bracket stands in a
        // set of its own: [[] matches "[" and []] matches "]". The pattern finds a name such as
        // b[old_file(7)].ac3.
        const QStringList numbered = QDir(program.dir.path()).entryList({"b[[]old_file(*)[]].ac3"});
        QCOMPARE(numbered.size(), 1);
        // The number is not fixed in advance: anything from 0 to 99 without a leading zero passes,
        // and the name found is used below to check the content and the log.
        QVERIFY(QRegularExpression("^b\\[old_file\\((\\d|[1-9]\\d)\\)\\]\\.ac3$")
                    .match(numbered.first())
                    .hasMatch());
        QCOMPARE(read_file(program.path(numbered.first())), QByteArray("old b"));

        // One log for the whole run, nothing in the single-run folder.
        QCOMPARE(program.logs("job_manager_multi").size(), 1);
        QVERIFY(program.logs("job_manager_single").isEmpty());
        QVERIFY(QRegularExpression("^\\d\\d-\\d\\d-\\d\\d - \\d\\d\\.\\d\\d\\.\\d\\d-log\\.txt$")
                    .match(program.logs("job_manager_multi").first())
                    .hasMatch());
        const QString log = program.log_text("job_manager_multi");
        // The rename notice comes ahead of the started banner, so the log of a run that replaces
        // an output opens with the rename and not with the banner.
        QVERIFY2(
            log.startsWith("## RENAME OLD FILE ##\nOutput already exists!!\nRenaming older file \"a.ac3\" to "
                           "\"a[old_file].ac3\"\n## RENAME OLD FILE ##\n\n" +
                           queue_started_banner() + "Encoding: \"a.wav\" with codec [AC3]\n\n"),
            qPrintable(log));
        QVERIFY(log.contains("Renaming older file \"b.ac3\" to \"" + numbered.first() + "\"\n"));
        // Between two jobs the completed banner is followed by three line breaks; after the last
        // job of a list run the log ends right at the banner, as the endsWith check below
        // requires.
        QVERIFY(
            log.contains("\nSaved Output to:\n" + quoted(a) + "\n" + queue_completed_banner() + "\n\n\n"));
        QVERIFY(log.endsWith("\nSaved Output to:\n" + quoted(d) + "\n" + queue_completed_banner()));
        // Each search starts from the previous match, so the names must appear in queue order. A
        // missing name gives -1 and fails the same comparison. Starting at 0 works because the
        // rename notice precedes the first match.
        qsizetype at = 0;
        for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"}) {
            const qsizetype found = log.indexOf("Encoding: \"" + QString(name) + "\"", at);
            QVERIFY2(found > at, name);
            at = found;
        }
        // The tone lasts 1 s, so a time of 00:00:01 belongs to the end of an encode: ffmpeg's own
        // statistics reach the log as well as the banners.
        QVERIFY(log.contains(QRegularExpression("\nsize=\\s*\\d+kB time=00:00:01\\.\\d+ ")));

        // The drawer closed: text emptied, Start actions back, the main window shown again.
        QVERIFY(manager.progress_output().isEmpty());
        // The start button comes back even though the queue is now empty.
        QVERIFY(manager.start_all_button()->isEnabled());
        QVERIFY(program.window->isVisible());
    }

    void cancel_goes_on_with_the_next_job_and_a_job_ffmpeg_rejects_stays_queued() {
        QueueProgram program;
        JobManagerWindow& manager = program.manager();
        const QString slow = program.path("slow.ac3");
        // The whole line is kept because it must later be found unchanged in the queue and in the
        // stored list. The unknown encoder makes ffmpeg give up before any progress, so the line
        // is never removed.
        const QString rejected =
            program.job("bad.wav", tone_input(), program.path("bad.ac3"), 1000.0, "-c:a no_such_encoder");
        const QString good = program.path("good.ac3");
        QVERIFY(manager.add_jobs({program.job("slow", slow_input(), slow, 30000.0), rejected,
                                  program.job("good.wav", tone_input(), good, 1000.0)}));
        manager.start_all_button()->click();
        // Going from 3 lines to 2 means the slow job has reported progress and its output has been
        // begun; cancelling earlier would not test the deletion of a partial file.
        QTRY_VERIFY_WITH_TIMEOUT(manager.queue().count() == 2, kRunTimeout);
        QVERIFY(QFile::exists(slow));

        // "no" leaves the job running.
        manager.cancel_button()->click();
        QCOMPARE(program.dialogs.calls.last().title, QStringLiteral("Prompt"));
        QCOMPARE(program.dialogs.calls.last().text,
                 QStringLiteral("Are you sure you want to stop the encode(s)?"));
        QVERIFY(manager.runner().current_job() != nullptr && !manager.runner().current_job()->stopped());
        program.dialogs.answers.enqueue(true);
        manager.cancel_button()->click();

        QTRY_VERIFY_WITH_TIMEOUT(run_over(manager), kRunTimeout);
        QVERIFY(!QFile::exists(slow));  // the partial output is deleted
        QVERIFY(test::probe_audio(good).startsWith("ac3,"));
        // The cancelled job is gone because its line was removed when it began to encode; only the
        // rejected one remains, both in the window and on disk.
        QCOMPARE(manager.queue().lines(), QStringList{rejected});
        QCOMPARE(program.stored_lines(), QStringList{rejected});
        QCOMPARE(program.logs("job_manager_multi").size(), 1);
        const QString log = program.log_text("job_manager_multi");
        QVERIFY(!log.contains("Saved Output to:\n" + quoted(slow)));
        QVERIFY(log.contains("Encoding: \"bad.wav\" with codec [AC3]"));
        QVERIFY(log.endsWith("Saved Output to:\n" + quoted(good) + "\n" + queue_completed_banner()));
    }

    void cancel_all_jobs_stops_the_run_without_a_log() {
        QueueProgram program;
        JobManagerWindow& manager = program.manager();
        const QString first = program.path("first.ac3");
        const QString second = program.job("second", slow_input(), program.path("second.ac3"), 30000.0);
        QVERIFY(manager.add_jobs({program.job("first", slow_input(), first, 30000.0), second}));
        manager.start_all_button()->click();
        // One line left means the first job is encoding. Its line is already out of the queue and
        // is not put back by the cancel, so only the second is expected at the end.
        QTRY_VERIFY_WITH_TIMEOUT(manager.queue().count() == 1, kRunTimeout);
        // The text area grows to its open height over time, hence the retrying comparison.
        QTRY_COMPARE(manager.progress_text_lines(), JobManagerWindow::kOpenTextLines);

        QCOMPARE(manager.pause_button()->text(), QStringLiteral("Pause"));
        QVERIFY(!manager.resume_button()->isEnabled());
        manager.pause_button()->click();
        QVERIFY(manager.runner().current_job()->paused());
        QVERIFY(!manager.pause_button()->isEnabled() && manager.resume_button()->isEnabled());
        manager.resume_button()->click();
        QVERIFY(!manager.runner().current_job()->paused());
        QVERIFY(manager.pause_button()->isEnabled() && !manager.resume_button()->isEnabled());

        program.dialogs.answers.enqueue(true);
        manager.cancel_all_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(run_over(manager), kRunTimeout);
        QVERIFY(!QFile::exists(first));
        // Cancel All Jobs leaves no log at all, whereas cancelling a single job within a list run
        // still ends in one.
        QVERIFY(program.logs("job_manager_multi").isEmpty());
        QCOMPARE(manager.queue().lines(), QStringList{second});
        QVERIFY(program.window->isVisible());
    }

    void a_job_without_duration_shows_the_notice_in_a_single_run() {
        QueueProgram program;
        JobManagerWindow& manager = program.manager();
        const QString keep = program.job("keep.wav", tone_input(), program.path("keep.ac3"), 1000.0);
        const QString output = program.path("none.ac3");
        // A missing duration is written into the line as None, which is what later swaps the
        // progress bar for the notice.
        const QString line = program.job("none.wav", tone_input(), output, std::nullopt);
        QVERIFY(line.contains("  >>>>  Duration = None  >>>>  "));
        QVERIFY(manager.add_jobs({keep, line}));
        // The second line is selected so that the test also shows a single run taking the selected
        // job and leaving the one above it queued.
        manager.job_listbox()->setCurrentIndex(manager.queue().index(1));
        manager.start_selected_button()->click();
        QVERIFY(manager.no_duration_notice()->isVisible() && !manager.progress_bar()->isVisible());
        QCOMPARE(manager.no_duration_notice()->text(),
                 QStringLiteral("Input has no duration - progress bar is temporarily disabled"));
        QVERIFY(manager.cancel_all_button() == nullptr);  // a single run has no Cancel All Jobs

        QTRY_VERIFY_WITH_TIMEOUT(run_over(manager), kRunTimeout);
        QCOMPARE(manager.queue().lines(), QStringList{keep});
        QVERIFY(program.logs("job_manager_multi").isEmpty());
        QCOMPARE(program.logs("job_manager_single").size(), 1);
        const QString log = program.log_text("job_manager_single");
        QVERIFY(log.startsWith(queue_started_banner() + "Encoding: \"none.wav\" with codec [AC3]\n\n"));
        // A single run's log has two line breaks after the completed banner, unlike the end of a
        // list run's log.
        QVERIFY(
            log.endsWith("\nSaved Output to:\n" + quoted(output) + "\n" + queue_completed_banner() + "\n\n"));
    }

    void deleting_every_line_during_a_list_run_ends_it_after_the_current_job() {
        QueueProgram program;
        JobManagerWindow& manager = program.manager();
        const QString output = program.path("current.ac3");
        QVERIFY(manager.add_jobs({program.job("current", slow_input(), output, 30000.0),
                                  program.job("next.wav", tone_input(), program.path("next.ac3"), 1000.0),
                                  program.job("last.wav", tone_input(), program.path("last.ac3"), 1000.0)}));
        manager.start_all_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(manager.queue().count() == 2, kRunTimeout);
        // Deleting stays possible during a run.
        QVERIFY(manager.delete_all_button()->isEnabled());
        // Answers for the prompts raised by the two clicks below. They must be queued first, since
        // an unanswered prompt counts as "no" and would leave the lines or the job in place.
        program.dialogs.answers << true << true;
        manager.delete_all_button()->click();
        QCOMPARE(manager.queue().count(), 0);
        // An empty queue does not end the run: the current job's line had already left the list,
        // and the job goes on until it is cancelled below.
        QVERIFY(manager.run_in_progress());
        manager.cancel_button()->click();

        QTRY_VERIFY_WITH_TIMEOUT(run_over(manager), kRunTimeout);
        QVERIFY(!QFile::exists(program.path("next.ac3")) && !QFile::exists(program.path("last.ac3")));
        // The run counts as completed and not as cancelled, so its log is written.
        QCOMPARE(program.logs("job_manager_multi").size(), 1);
        QVERIFY(program.log_text("job_manager_multi").contains("Encoding: \"current\" with codec [AC3]"));
    }

    void closing_during_a_run_asks_and_no_leaves_the_run_going() {
        QueueProgram program;
        // Held as a pointer because the window goes away in this test; after the confirmed close
        // it must not be used, and the checks go through the main window instead.
        JobManagerWindow* manager = &program.manager();
        const QString output = program.path("slow.ac3");
        QVERIFY(manager->add_jobs({program.job("slow", slow_input(), output, 30000.0)}));
        manager->job_listbox()->setCurrentIndex(manager->queue().index(0));
        manager->start_selected_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(manager->queue().count() == 0, kRunTimeout);

        // close() returns false when the window refuses to close, here because the prompt was
        // answered "no".
        QVERIFY(!manager->close());
        QCOMPARE(program.dialogs.calls.last().title, QStringLiteral("Prompt"));
        QCOMPARE(program.dialogs.calls.last().text,
                 QStringLiteral("Are you sure you want to close the Jobs Manager window?\nNote: This will "
                                "end current tasks"));
        QVERIFY(manager->isVisible() && manager->run_in_progress());
        // The size is taken after the refused close, so any growth beyond it proves that ffmpeg is
        // still writing.
        const qint64 size = QFileInfo(output).size();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(output).size() > size, kRunTimeout);  // still encoding

        program.dialogs.answers.enqueue(true);
        manager->close();
        // The window may be destroyed only once the event loop runs again, so its disappearance is
        // polled for.
        QTRY_VERIFY(program.window->jobs_window() == nullptr);
        QVERIFY(program.window->isVisible());
        QVERIFY(QFile::exists(output));  // the partial output is left as it is
        // The absence of a log can't be polled for, so a short wait gives a late one time to
        // appear.
        QTest::qWait(200);
        QVERIFY(program.logs("job_manager_single").isEmpty());
    }
};

// The class is declared in a source file, so its moc output has to be included below for the
// Q_OBJECT code to be built.
SONABREL_GUI_SUITE(JobManagerRunTest);
#include "job_manager_run_test.moc"
