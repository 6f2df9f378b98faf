// List runs of several jobs at once in the job manager, with the real FFmpeg: the same outputs as
// one at a time, a block per job, Cancel of one job, Cancel All Jobs, jobs that write one output
// path, and the log job by job.
#include "core/jobs/job_run.h"
#include "core/process/process_tree.h"
#include "core/queue/queue_runner.h"
#include "core/settings/option_words.h"
#include "gui/queue/job_block.h"
#include "gui/widgets/hover_button.h"
#include "gui_suite.h"
#include "job_manager_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>

using namespace sonabrel;
using test::QueueProgram;
using test::quoted;

namespace {

// Milliseconds. The waits return as soon as their condition holds, so this generous limit costs
// time just when a test fails.
constexpr int kParallelRunTimeout = 120000;

// The end of the run is not enough: the drawer closes after it, and checks on the number of blocks
// need it to have settled.
bool parallel_run_over(JobManagerWindow& manager) {
    return !manager.run_in_progress() && manager.drawer_settled() && !manager.drawer_open();
}

// Writes the ini file directly while the program is already running. The tests call it before they
// open the job manager and start the list.
void set_simultaneous_jobs(QueueProgram& program, int jobs) {
    QVERIFY(write_ini_value(program.workspace().config_ini(), kJobManagerSection, kSimultaneousJobsKey,
                            QString::number(jobs))
                .ok());
}

// `seconds` of sine read in real time: the job is still running whenever the test acts on it.
QString live_input(int seconds) {
    // The sine source has a single channel, so the output of such a job probes as "ac3,1", while a
    // job fed from the stereo tone gives "ac3,2" by default. Tests use this to tell whose output a
    // file is.
    return QStringLiteral("-re -f lavfi -i sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds);
}

// The outputs of the running jobs, one entry per job.
QStringList running_outputs(const QueueRunner& runner) {
    // An idle slot gives a null job and is passed over. Equal paths are kept twice, which is what
    // lets a caller detect two jobs on one output.
    QStringList outputs;
    for (int slot = 0; slot < runner.slot_count(); ++slot) {
        if (const JobRun* job = runner.job_in_slot(slot)) {
            outputs << job->setup().output;
        }
    }
    return outputs;
}

}  // namespace

// The tone file is made once and shared as input; each test builds its own QueueProgram, so queue,
// settings and logs start afresh.
class JobManagerParallelTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    // Path of the shared input, empty until initTestCase() has made it.
    QString tone;

    // Quoted because the text goes into a command line, where a space in the temporary path would
    // otherwise split it.
    QString tone_input() const { return "-i " + quoted(tone); }

    // Four jobs of different codecs and channel counts into `program`'s folder.
    QStringList four_jobs(const QueueProgram& program) const {
        // Codec and channel count differ between the four, so outputs that were swapped between
        // jobs would show in the probe. The last one has no known duration, which covers a job
        // without a length to measure progress against.
        return {program.job("one.wav", tone_input(), program.path("one.ac3"), 3000.0),
                program.job("two.wav", tone_input(), program.path("two.flac"), 3000.0, "-c:a flac"),
                program.job("three.wav", tone_input(), program.path("three.ac3"), 3000.0,
                            "-c:a ac3 -b:a 96k -ac 1"),
                program.job("four.wav", tone_input(), program.path("four.mka"), std::nullopt,
                            "-c:a libopus -b:a 96k")};
    }

private slots:
    // Qt Test runs this before the first test and skips the tests if it fails. The tone lasts 3
    // seconds, matching the 3000 ms given to the jobs, and is made stereo so that "-ac 1" has a
    // visible effect.
    void initTestCase() {
        tone = test::make_media(media.path(), "tone.wav", test::lavfi_sine(3.0) + QStringList{"-ac", "2"});
        QVERIFY(!tone.isEmpty());
    }

    void the_setting_reads_within_one_to_the_cores() {
        QueueProgram program;
        QCOMPARE(
            read_ini(program.workspace().config_ini()).value_or(kJobManagerSection, kSimultaneousJobsKey),
            QStringLiteral("1"));
        set_simultaneous_jobs(program, 1000);
        JobManagerWindow& manager = program.manager();
        QVERIFY(manager.add_jobs(four_jobs(program)));
        manager.start_all_button()->click();
        // The 1000 in the settings is cut to the limit for this machine, and no more slots are
        // opened than there are jobs: with a limit of 8 the four jobs get 4 slots, with a limit of
        // 2 they get 2.
        QCOMPARE(manager.runner().slot_count(), qMin(4, simultaneous_jobs_limit()));
        // Cancel All Jobs asks first, so the Yes has to be waiting before the click.
        program.dialogs.answers.enqueue(true);
        manager.cancel_all_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(parallel_run_over(manager), kParallelRunTimeout);
    }

    void four_jobs_two_at_a_time_give_the_outputs_of_one_at_a_time_and_a_log_job_by_job() {
        // Probe results of the run by jobs at once, compared with each other after both runs.
        QMap<int, QStringList> probed;
        for (const int at_once : {1, 2}) {
            QueueProgram program;
            set_simultaneous_jobs(program, at_once);
            JobManagerWindow& manager = program.manager();
            QVERIFY(manager.add_jobs(four_jobs(program)));
            int most_running = 0;
            QSet<int> slots_used;
            // Connected before Start All so that the first starts are counted too. The lambda
            // refers to locals of this pass, which is why the run must be over before the pass
            // ends.
            connect(&manager.runner(), &QueueRunner::job_started, this, [&](int slot) {
                most_running = qMax(most_running, manager.runner().running_jobs());
                slots_used << slot;
            });
            manager.start_all_button()->click();
            QCOMPARE(manager.runner().slot_count(), at_once);
            if (at_once == 2) {
                // One block per job, each with its own buttons; Cancel All Jobs once, for the run.
                QCOMPARE(manager.job_blocks().size(), 2);
                for (JobBlock* block : manager.job_blocks()) {
                    QVERIFY(block->pause_button() && block->resume_button() && block->cancel_button());
                    // A block's own buttons act on its job. Cancelling the whole run belongs to
                    // the manager, so the blocks must not offer it as well.
                    QVERIFY(block->cancel_all_button() == nullptr);
                    QVERIFY(block->bar()->isVisibleTo(&manager));
                }
                QVERIFY(manager.cancel_all_button() != nullptr);
            }
            QTRY_VERIFY_WITH_TIMEOUT(parallel_run_over(manager), kParallelRunTimeout);
            // Equality proves both sides: the setting was never exceeded, and it was really
            // reached.
            QCOMPARE(most_running, at_once);
            QCOMPARE(slots_used.size(), at_once);
            // The lines must be gone from the stored file as well, or finished jobs would come
            // back at the next start.
            QCOMPARE(program.stored_lines(), QStringList{});
            for (const char* name : {"one.ac3", "two.flac", "three.ac3", "four.mka"}) {
                // The reading is codec, channels and duration. One such as "ac3,2,3.018" is
                // shortened to "ac3,2,3.0" before it is compared.
                const QString read = test::probe_audio(program.path(name));
                QVERIFY2(!read.isEmpty(), name);
                // The duration to a tenth of a second (encoders pad differently in the last frame).
                probed[at_once] << read.section(',', 0, 1) + "," + read.section(',', 2).left(3);
            }
            // The whole run shares one log file, however many jobs ran side by side.
            QCOMPARE(program.logs("job_manager_multi").size(), 1);
            // Job by job, in the order they started (the list's), each whole before the next.
            const QString log = program.log_text("job_manager_multi");
            const QStringList names{"one.wav", "two.wav", "three.wav", "four.wav"};
            const QStringList outputs{"one.ac3", "two.flac", "three.ac3", "four.mka"};
            // Start of the current job's text. The loop moves it from header to header, so stray
            // text between two jobs would make the next header check fail.
            qsizetype at = 0;
            for (int i = 0; i < names.size(); ++i) {
                const QString label = QString::number(at_once) + ": " + names[i];
                QVERIFY2(log.indexOf(queue_started_banner() + "Encoding: \"" + names[i] + "\"", at) == at,
                         qPrintable(label));
                const bool last = i + 1 == names.size();
                // The last job's text runs to the end of the log. For the others a missing header
                // gives -1, which the check below turns into a failure.
                const qsizetype next =
                    last ? log.size()
                         : log.indexOf(queue_started_banner() + "Encoding: \"" + names[i + 1], at);
                QVERIFY2(next > at, qPrintable(label));
                const QString own = log.mid(at, next - at);
                QVERIFY2(own.endsWith("\nSaved Output to:\n" + quoted(program.path(outputs[i])) + "\n" +
                                      queue_completed_banner() + (last ? "" : "\n\n\n")),
                         qPrintable(label));
                // A second "Encoding:" in this slice would mean that text of another job had been
                // mixed in.
                QCOMPARE(own.count("Encoding: "), 1);
                QVERIFY2(own.contains(QRegularExpression("\nsize=\\s*\\d+kB time=00:00:03")),
                         qPrintable(label));
                at = next;
            }
            // The drawer closed back to one block.
            QCOMPARE(manager.job_blocks().size(), 1);
        }
        // Comparing the runs shows that running in parallel changes nothing; the fixed list below
        // catches both being wrong in the same way.
        QCOMPARE(probed[2], probed[1]);
        QCOMPARE(probed[1], (QStringList{"ac3,2,3.0", "flac,2,3.0", "ac3,1,3.0", "opus,2,3.0"}));
    }

    void cancel_on_one_job_leaves_the_other_running_to_its_end() {
        QueueProgram program;
        set_simultaneous_jobs(program, 2);
        JobManagerWindow& manager = program.manager();
        const QString slow = program.path("slow.ac3");
        const QString other = program.path("other.ac3");
        QVERIFY(manager.add_jobs({program.job("slow", live_input(60), slow, 60000.0),
                                  program.job("other", live_input(4), other, 4000.0)}));
        manager.start_all_button()->click();
        // A line leaves the list when its job reports its first progress, so an empty list means
        // that both encodes are really under way.
        QTRY_VERIFY_WITH_TIMEOUT(manager.queue().count() == 0, kParallelRunTimeout);
        QCOMPARE(manager.runner().running_jobs(), 2);
        // Slots are filled in list order, so the second line is in slot 1. The pointer is kept to
        // show later that it is still the same run.
        JobRun* kept = manager.runner().job_in_slot(1);
        QVERIFY(kept != nullptr);
        QCOMPARE(kept->setup().output, other);

        JobBlock* first = manager.job_blocks().at(0);
        program.dialogs.answers.enqueue(true);
        first->cancel_button()->click();
        QCOMPARE(program.dialogs.calls.last().text,
                 QStringLiteral("Are you sure you want to stop the encode(s)?"));
        // Just this slot is waited for, since the run as a whole goes on with the other job.
        QTRY_VERIFY_WITH_TIMEOUT(manager.runner().job_in_slot(0) == nullptr, kParallelRunTimeout);
        QVERIFY(!QFile::exists(slow));  // the cancelled job's partial output is deleted
        // The other job goes on: still running, its output growing.
        QCOMPARE(manager.runner().job_in_slot(1), kept);
        QVERIFY(!kept->stopped());
        QVERIFY(first->cancel_button() == nullptr);  // an idle slot has no buttons
        QVERIFY(manager.job_blocks().at(1)->cancel_button() != nullptr);

        QTRY_VERIFY_WITH_TIMEOUT(parallel_run_over(manager), kParallelRunTimeout);
        // One channel and the full 4 seconds: cancelling the neighbour did not cut this job short.
        QVERIFY(test::probe_audio(other).startsWith("ac3,1,4.0"));
        QCOMPARE(program.logs("job_manager_multi").size(), 1);
        const QString log = program.log_text("job_manager_multi");
        QVERIFY(!log.contains("Saved Output to:\n" + quoted(slow)));
        QVERIFY(log.endsWith("Saved Output to:\n" + quoted(other) + "\n" + queue_completed_banner()));
    }

    void cancel_all_jobs_stops_every_job_and_leaves_no_process() {
        QueueProgram program;
        set_simultaneous_jobs(program, 2);
        JobManagerWindow& manager = program.manager();
        const QString first = program.path("first.ac3");
        const QString second = program.path("second.ac3");
        // The complete line is kept because it must still be in the list, unchanged, at the end.
        const QString third = program.job("third", live_input(60), program.path("third.ac3"), 60000.0);
        QVERIFY(manager.add_jobs({program.job("first", live_input(60), first, 60000.0),
                                  program.job("second", live_input(60), second, 60000.0), third}));
        manager.start_all_button()->click();
        // One line left means that two jobs have begun and the third is waiting for a slot.
        QTRY_VERIFY_WITH_TIMEOUT(manager.queue().count() == 1, kParallelRunTimeout);
        QCOMPARE(manager.runner().running_jobs(), 2);
        // Shows that child processes exist now; without this the later check for none would prove
        // nothing.
        QVERIFY(process_tree::descendants(process_tree::self()).size() >= 2);

        // Pause acts on its own job only.
        manager.job_blocks().at(1)->pause_button()->click();
        QVERIFY(manager.runner().job_in_slot(1)->paused());
        QVERIFY(!manager.runner().job_in_slot(0)->paused());
        QVERIFY(manager.job_blocks().at(1)->resume_button()->isEnabled());
        QVERIFY(manager.job_blocks().at(0)->pause_button()->isEnabled());

        program.dialogs.answers.enqueue(true);
        // One job is paused at this point, so the test also covers stopping a job that is not
        // making progress.
        manager.cancel_all_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(parallel_run_over(manager), kParallelRunTimeout);
        // The system may need a moment after the run is over to clear away the ended processes, so
        // this is retried.
        QTRY_VERIFY(process_tree::descendants(process_tree::self()).isEmpty());
        QVERIFY(!QFile::exists(first) && !QFile::exists(second));
        QVERIFY(program.logs("job_manager_multi").isEmpty());
        // A job that had not begun is not dropped by the cancel: its line stays for a later run.
        QCOMPARE(manager.queue().lines(), QStringList{third});
        QVERIFY(program.window->isVisible());
    }

    void jobs_with_one_output_path_never_run_together_and_the_later_renames_the_earlier() {
        QueueProgram program;
        set_simultaneous_jobs(program, 2);
        JobManagerWindow& manager = program.manager();
        const QString same = program.path("same.ac3");
        const QString apart = program.path("apart.ac3");
        // With two slots, "long" takes the first. "short.wav" wants the same output and must wait,
        // so "apart.wav" takes the second slot, and "short.wav" starts after "long" has ended.
        QVERIFY(manager.add_jobs({program.job("long", live_input(3), same, 3000.0),
                                  program.job("short.wav", tone_input(), same, 3000.0),
                                  program.job("apart.wav", tone_input(), apart, 3000.0)}));
        QStringList started;
        bool together = false;
        connect(&manager.runner(), &QueueRunner::job_started, this, [&](int slot) {
            started << QFileInfo(manager.runner().job_in_slot(slot)->setup().output).fileName();
            QStringList outputs = running_outputs(manager.runner());
            // removeDuplicates() returns how many entries it removed, so anything above 0 means
            // two running jobs share a path. A clash can begin just when a job starts, so checking
            // here is enough, and the flag stays set once raised.
            together = together || outputs.removeDuplicates() > 0;
        });
        manager.start_all_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(parallel_run_over(manager), kParallelRunTimeout);
        QVERIFY(!together);
        // The third line went ahead while the second waited for the first.
        QCOMPARE(started, (QStringList{"same.ac3", "apart.ac3", "same.ac3"}));
        // The channels tell the jobs apart: the stereo file under the plain name is from the later
        // "short.wav", and the mono one renamed to [old_file] is from "long".
        QVERIFY(test::probe_audio(same).startsWith("ac3,2,"));
        QVERIFY(test::probe_audio(program.path("same[old_file].ac3")).startsWith("ac3,1,"));
        QVERIFY(test::probe_audio(apart).startsWith("ac3,2,"));
        const QString log = program.log_text("job_manager_multi");
        QVERIFY(log.contains("Renaming older file \"same.ac3\" to \"same[old_file].ac3\"\n"));
        // Start order: the waiting job's text comes last.
        QVERIFY(log.indexOf("Encoding: \"long\"") < log.indexOf("Encoding: \"apart.wav\""));
        QVERIFY(log.indexOf("Encoding: \"apart.wav\"") < log.indexOf("Encoding: \"short.wav\""));
    }

    void a_job_added_during_the_run_takes_a_free_slot_at_once() {
        QueueProgram program;
        set_simultaneous_jobs(program, 2);
        JobManagerWindow& manager = program.manager();
        QVERIFY(
            manager.add_jobs({program.job("running", live_input(30), program.path("running.ac3"), 30000.0)}));
        manager.start_all_button()->click();
        // The list is empty but the run goes on, which is the state in which the new line is
        // added.
        QTRY_VERIFY_WITH_TIMEOUT(manager.queue().count() == 0, kParallelRunTimeout);
        QCOMPARE(manager.runner().running_jobs(), 1);
        const QString added = program.path("added.ac3");
        // Start All is not clicked again: the run in progress has to pick the line up by itself.
        QVERIFY(manager.add_jobs({program.job("added", live_input(3), added, 3000.0)}));
        QTRY_COMPARE_WITH_TIMEOUT(manager.runner().running_jobs(), 2, kParallelRunTimeout);
        // The added job lasts 3 seconds and the first one 30, so the added one ends first and
        // leaves its file.
        QTRY_VERIFY_WITH_TIMEOUT(manager.runner().running_jobs() == 1 && QFile::exists(added),
                                 kParallelRunTimeout);
        QVERIFY(manager.run_in_progress());
        program.dialogs.answers.enqueue(true);
        manager.cancel_all_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(parallel_run_over(manager), kParallelRunTimeout);
        // It was complete before Cancel All Jobs, so its output is kept at full length.
        QVERIFY(test::probe_audio(added).startsWith("ac3,1,3.0"));
    }
};

// The suite's name for the runner is job_manager_parallel_test, from this file's base name.
SONABREL_GUI_SUITE(JobManagerParallelTest);
#include "job_manager_parallel_test.moc"
