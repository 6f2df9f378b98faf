#include "gui/jobs/encode_run.h"

#include "core/app/links.h"
#include "core/codecs/codec_registry.h"
#include "core/jobs/running_outputs.h"
#include "core/jobs/single_job_text.h"
#include "core/process/pipeline.h"
#include "gui/jobs/progress_window.h"
#include "gui/shell/shell.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/desktop_opening.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/window_placement.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>

namespace sonabrel {

namespace {

const QString kProgressWindowFlag = QStringLiteral("progress window");

JobSetup job_setup(const RunSetup& setup) {
    const CodecDescription* codec = codec_description(setup.codec);
    return JobSetup{setup.codec,   setup.input,       setup.output,
                    setup.command, setup.duration_ms, codec != nullptr && codec->piped()};
}

}  // namespace

EncodeRun::EncodeRun(Shell& shell, RunSetup setup)
    : QObject(shell.main_widget()), shell(shell), setup(std::move(setup)), run(job_setup(this->setup)) {
    add_single_job_text(run);
    const Workspace& workspace = shell.services().workspace;
    run.set_working_directory(workspace.root());
    run.set_allowed_programs(this->setup.allowed_programs);
    run.set_log_target(JobLogTarget{workspace.logs_folder(QStringLiteral("manual_auto")),
                                    job_log_name_part(this->setup.input)});
    connect(&run, &JobRun::unreadable_line, this, &EncodeRun::unreadable_line);
    connect(&run, &JobRun::finished, this, &EncodeRun::verdict_given);
    connect(&run, &JobRun::run_ended, this, &EncodeRun::job_ended);
}

EncodeRun::~EncodeRun() {
    if (progress) {
        progress->destroy_window();
    }
}

void EncodeRun::start() {
    // The tools start first: FFmpeg need not wait for the window to be built and placed. Their
    // lines and their end come through the event loop, so none arrives before the window is bound.
    running_mark = std::make_unique<RunningOutputMark>(
        running_outputs_folder(shell.services().workspace.root()), setup.output);
    run.start();

    const QString title = QStringLiteral("Codec : ") + setup.codec + QStringLiteral("  |  ") +
                          QFileInfo(setup.input).completeBaseName();
    const bool auto_close = shell.services().settings.value(keys::auto_close_window);
    progress = new ProgressWindow(title, run.tracker().has_duration(), auto_close, shell.services().desktop,
                                  shell.main_widget());
    progress->set_text_source([this] { return run.text(); });
    place_window(progress, shell.services().settings, kProgressWindowFlag, std::nullopt);
    connect(progress, &ProgressWindow::close_requested, this, &EncodeRun::close_window);
    connect(progress->copy_button(), &QPushButton::clicked, this, &EncodeRun::copy_to_clipboard);
    connect(progress->pause_button(), &QPushButton::clicked, this, &EncodeRun::pause_job);
    connect(progress->resume_button(), &QPushButton::clicked, this, &EncodeRun::resume_job);
    connect(progress->cancel_button(), &QPushButton::clicked, this, &EncodeRun::cancel_job);
    connect(progress->open_directory_button(), &QPushButton::clicked, this, &EncodeRun::open_save_directory);
    connect(progress->auto_close_check(), &QCheckBox::toggled, this, &EncodeRun::auto_close_window_toggle);
    // The window starts with the banner; what the run added since (the info line) follows it.
    progress->append(run.text().mid(progress_banner().size()));
    connect(&run, &JobRun::text_added, progress, &ProgressWindow::append);
    connect(&run, &JobRun::progress_changed, progress, &ProgressWindow::set_bar);
    connect(&run, &JobRun::estimate_changed, progress,
            [this] { progress->set_estimate(job_estimate_text(run.estimate())); });
    progress->show();
}

void EncodeRun::unreadable_line(const QString& line, const QString& error) {
    // A single job whose progress cannot be read is given up.
    if (run.stopped() || run.has_verdict()) {
        return;
    }
    run.abandon();
    destroy_window();
    Dialogs& dialogs = shell.services().dialogs;
    if (dialogs.ask_ok_cancel(shell.main_widget(), tr("Error!"), unreadable_line_message(line, error))) {
        open_web_page_or_explain(shell.services().desktop, dialogs, shell.main_widget(),
                                 QUrl(links::kReportIssue));
    }
}

void EncodeRun::verdict_given(const Verdict& verdict) {
    // The tools have ended: the output is no longer being written.
    running_mark.reset();
    if (!progress) {
        return;
    }
    if (verdict.outcome == VerdictOutcome::OutputMissing) {
        destroy_window();
        shell.services().dialogs.show_error(shell.main_widget(), verdict.box_title, verdict.box_text);
        return;
    }
    completed = true;
    // Nothing is left to wait for; the speed the job ran at stays.
    progress->set_estimate(job_estimate_text(run.estimate(), false));
    // Nothing runs any more: there is nothing to pause or resume.
    progress->pause_button()->setEnabled(false);
    progress->resume_button()->setEnabled(false);
    if (shell.services().settings.value(keys::auto_close_window) && run.tracker().last_line_was_progress()) {
        close_window();
    }
    show_main_windows();
    if (progress) {
        // The verdict is what the user waits for: it stays in front of the windows that came back
        // until the user closes it.
        progress->raise();
        progress->activateWindow();
    }
}

void EncodeRun::job_ended() {
    running_mark.reset();
    if (!run.stopped() && !completed) {
        // Tools that ended without a verdict shown (the window was gone): the main windows return.
        show_main_windows();
    }
    emit output_finished();
    delete_when_done();
}

void EncodeRun::copy_to_clipboard() {
    if (progress) {
        shell.services().desktop.set_clipboard_text(progress->text());
    }
}

void EncodeRun::pause_job() {
    if (progress && run.pause()) {
        progress->pause_button()->setEnabled(false);
        progress->resume_button()->setEnabled(true);
    }
}

void EncodeRun::resume_job() {
    if (progress && run.resume()) {
        progress->pause_button()->setEnabled(true);
        progress->resume_button()->setEnabled(false);
    }
}

void EncodeRun::cancel_job() {
    if (completed || run.stopped()) {
        return;
    }
    close_window();
}

void EncodeRun::open_save_directory() {
    open_folder_or_explain(shell.services().desktop, shell.services().dialogs, progress.data(),
                           QFileInfo(setup.output).absolutePath());
}

void EncodeRun::auto_close_window_toggle(bool on) {
    // The main window's Options menu follows the setting.
    const Status stored = shell.services().settings.set(keys::auto_close_window, on);
    if (!stored.ok()) {
        shell.services().dialogs.show_error(
            progress.data(), tr("Error"),
            tr("The setting was not saved, config.ini is unchanged:\n\n%1").arg(stored.error()));
    }
}

void EncodeRun::close_window() {
    if (!progress) {
        return;
    }
    if (completed) {
        close_after_verdict();
        return;
    }
    if (!shell.services().dialogs.ask_yes_no(progress, tr("Prompt"),
                                             tr("Are you sure you want to stop the encode?"))) {
        return;
    }
    run.cancel();
    close_after_verdict();
}

void EncodeRun::close_after_verdict() {
    if (progress) {
        save_window_position_soon(shell.services().settings, progress, kProgressWindowFlag);
        progress->destroy_window();
        progress = nullptr;
    }
    show_main_windows();
    emit close_procedure_done();
    emit window_closed();
    delete_when_done();
}

void EncodeRun::destroy_window() {
    if (progress) {
        progress->destroy_window();
        progress = nullptr;
    }
    show_main_windows();
    emit window_closed();
}

void EncodeRun::show_main_windows() {
    shell.open_all_toplevels();
    shell.advanced_root_deiconify();
}

void EncodeRun::delete_when_done() {
    if (!progress && run.ended()) {
        deleteLater();
    }
}

}  // namespace sonabrel
