#include "gui/jobs/encode_run.h"

#include "core/jobs/job_log.h"
#include "core/jobs/run_verdict.h"
#include "core/jobs/running_outputs.h"
#include "core/links.h"
#include "core/process/pipeline.h"
#include "core/settings/ini_file.h"
#include "gui/jobs/progress_window.h"
#include "gui/shell/desktop.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/main_window.h"
#include "gui/shell/window_placement.h"
#include "gui/widgets/desktop_opening.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtConcurrent>

namespace sonabrel {

namespace {

const QString kProgressWindowFlag = QStringLiteral("progress window");

QString quoted(const QString& path) {
    return QLatin1Char('"') + path + QLatin1Char('"');
}

bool pipes_to_external_encoder(const QString& codec) {
    return codec == QLatin1String("FDK-AAC") || codec == QLatin1String("QAAC");
}

QString info_text(const RunSetup& setup) {
    const QString separator = separator_line();
    const QString via = pipes_to_external_encoder(setup.codec)
                            ? QStringLiteral(" by piping to external encoder: ")
                            : QStringLiteral(" with internal encoder: ");
    const QString info = QStringLiteral("Encoding ") + quoted(setup.input) + QStringLiteral(" via ") +
                         QStringLiteral("\"FFMPEG\"") + via + quoted(setup.codec);
    return QLatin1Char('\n') + separator + QLatin1Char('\n') + info + QLatin1Char('\n') + separator +
           QStringLiteral("\n\n\n");
}

}  // namespace

EncodeRun::EncodeRun(MainWindow& main, RunSetup setup)
    : QObject(&main), main(main), setup(std::move(setup)), progress_state(this->setup.duration_ms) {
    connect(&log_writer, &QFutureWatcherBase::finished, this, &EncodeRun::log_written);
}

EncodeRun::~EncodeRun() {
    // A program closing right after a verdict still gets the whole log.
    log_writer.waitForFinished();
    if (progress) {
        progress->destroy_window();
    }
}

void EncodeRun::start() {
    const QString title = QStringLiteral("Codec : ") + setup.codec + QStringLiteral("  |  ") +
                          QFileInfo(setup.input).completeBaseName();
    const bool auto_close = main.state().auto_close_window == QLatin1String("on");
    progress =
        new ProgressWindow(title, progress_state.has_duration(), auto_close, main.services().desktop, &main);
    place_window(progress, read_ini(main.services().workspace.config_ini()), kProgressWindowFlag,
                 std::nullopt);
    connect(progress, &ProgressWindow::close_requested, this, &EncodeRun::close_window);
    connect(progress->copy_button(), &QPushButton::clicked, this, &EncodeRun::copy_to_clipboard);
    connect(progress->pause_button(), &QPushButton::clicked, this, &EncodeRun::pause_job);
    connect(progress->resume_button(), &QPushButton::clicked, this, &EncodeRun::resume_job);
    connect(progress->cancel_button(), &QPushButton::clicked, this, &EncodeRun::cancel_job);
    connect(progress->open_directory_button(), &QPushButton::clicked, this, &EncodeRun::open_save_directory);
    connect(progress->auto_close_check(), &QCheckBox::toggled, this, &EncodeRun::auto_close_window_toggle);
    progress->show();

    tools = new Pipeline(this);
    tools->set_working_directory(main.services().workspace.root());
    tools->set_allowed_programs(setup.allowed_programs);
    connect(tools, &Pipeline::line_read, this, &EncodeRun::line_read);
    connect(tools, &Pipeline::finished, this, &EncodeRun::tools_finished);
    running_mark = std::make_unique<RunningOutputMark>(running_outputs_folder(main.services().workspace.root()),
                                                       setup.output);
    tools->start(setup.command);
    progress->append(info_text(setup));
}

void EncodeRun::line_read(const QString& line) {
    if (stopped || !progress) {
        return;
    }
    progress->append(display_text(line) + QLatin1Char('\n'));
    const ProgressLine read = progress_state.feed(line);
    if (read.kind == ProgressLineKind::Progress && read.percent) {
        progress->set_bar(progress_state.bar());
        return;
    }
    if (read.kind == ProgressLineKind::Unreadable) {
        destroy_window_and_kill();
        Dialogs& dialogs = main.services().dialogs;
        if (dialogs.ask_ok_cancel(&main, tr("Error!"), unreadable_line_message(line, read.error))) {
            open_web_page_or_explain(main.services().desktop, dialogs, &main, QUrl(links::kReportIssue));
        }
    }
}

void EncodeRun::tools_finished(const PipelineResult& result) {
    ended = true;
    running_mark.reset();
    if (stopped) {
        // A cancelled job leaves no partial output behind, also what the tools wrote while dying.
        if (cancelled) {
            QFile::remove(setup.output);
        }
        delete_when_done();
        emit output_finished();
        return;
    }
    if (result.start_failed() && progress) {
        // Why nothing ran (a tool that is missing or cannot start) belongs in the text and the log.
        progress->append(result.error + QLatin1Char('\n'));
        progress_state.feed(result.error);
    }
    give_verdict();
    show_main_windows();
    if (!writing_log) {
        emit output_finished();
    }
    delete_when_done();
}

void EncodeRun::give_verdict() {
    if (!progress) {
        return;
    }
    const Verdict verdict = judge_run(progress_state, QFileInfo::exists(setup.output), quoted(setup.output),
                                      setup.codec, QFileInfo(setup.input).completeBaseName());
    progress->append(verdict.text);
    if (verdict.outcome == VerdictOutcome::OutputMissing) {
        destroy_window_and_kill();
        main.services().dialogs.show_error(&main, verdict.box_title, verdict.box_text);
        return;
    }
    completed = true;
    if (verdict.write_log) {
        write_log();
    }
    const QString auto_close =
        main.state().config.value_or(QStringLiteral("auto_close_progress_window"), QStringLiteral("option"));
    if (auto_close == QLatin1String("on") && progress_state.last_line_was_progress()) {
        close_window();
    }
}

void EncodeRun::write_log() {
    writing_log = true;
    log_writer.setFuture(QtConcurrent::run(
        [folder = main.services().workspace.logs_folder(QStringLiteral("manual_auto")), input = setup.input,
         text = progress->utf8_text(), when = QDateTime::currentDateTime()] {
            return write_job_log(folder, input, text, when);
        }));
}

void EncodeRun::log_written() {
    writing_log = false;
    log = log_writer.result().value_or(QString());
    emit output_finished();
    delete_when_done();
}

void EncodeRun::copy_to_clipboard() {
    if (progress) {
        main.services().desktop.set_clipboard_text(progress->text());
    }
}

void EncodeRun::pause_job() {
    if (!tools || !progress) {
        return;
    }
    tools->suspend();
    progress->pause_button()->setEnabled(false);
    progress->resume_button()->setEnabled(true);
}

void EncodeRun::resume_job() {
    if (!tools || !progress) {
        return;
    }
    tools->resume();
    progress->pause_button()->setEnabled(true);
    progress->resume_button()->setEnabled(false);
}

void EncodeRun::cancel_job() {
    if (completed || stopped) {
        return;
    }
    close_window();
}

void EncodeRun::open_save_directory() {
    open_folder_or_explain(main.services().desktop, main.services().dialogs, progress.data(),
                           QFileInfo(setup.output).absolutePath());
}

void EncodeRun::auto_close_window_toggle(bool on) {
    JobState& job = main.state();
    job.auto_close_window = on ? QStringLiteral("on") : QStringLiteral("off");
    main.update_auto_close();
    (on ? main.menu_actions().auto_close_on : main.menu_actions().auto_close_off)->setChecked(true);
}

void EncodeRun::close_window() {
    if (!progress) {
        return;
    }
    if (completed) {
        close_after_verdict();
        return;
    }
    if (!main.services().dialogs.ask_yes_no(progress, tr("Prompt"),
                                            tr("Are you sure you want to stop the encode?"))) {
        return;
    }
    stop_job();
}

void EncodeRun::stop_job() {
    stopped = true;
    cancelled = true;
    if (tools) {
        tools->kill();
    }
    QFile::remove(setup.output);
    close_after_verdict();
}

void EncodeRun::close_after_verdict() {
    if (progress) {
        save_window_position(main.services().workspace, progress, kProgressWindowFlag);
        progress->destroy_window();
        progress = nullptr;
    }
    show_main_windows();
    if (main.encoder_shown() == kSetCodec) {
        main.controls().output_entry->clear();
    }
    emit window_closed();
    delete_when_done();
}

void EncodeRun::destroy_window_and_kill() {
    stopped = true;
    if (progress) {
        progress->destroy_window();
        progress = nullptr;
    }
    if (tools) {
        tools->kill();
    }
    show_main_windows();
    emit window_closed();
}

void EncodeRun::show_main_windows() {
    main.open_all_toplevels();
    main.advanced_root_deiconify();
}

void EncodeRun::delete_when_done() {
    if (!progress && ended && !writing_log) {
        deleteLater();
    }
}

}  // namespace sonabrel
