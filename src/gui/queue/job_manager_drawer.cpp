// The job manager's drawer: the progress text, the bar or the no-duration notice and the run
// buttons, opening and closing in steps at the bottom of the window.
#include "core/queue/queue_runner.h"
#include "gui/queue/job_manager_window.h"
#include "gui/shell/shell.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/hover_button.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>

namespace sonabrel {

namespace {

// The drawer's closing starts from this many text lines.
constexpr int kClosingTextLines = 8;

}  // namespace

bool JobManagerWindow::drawer_open() const {
    return progress_box->isVisibleTo(this) && options_box->isVisibleTo(this);
}

bool JobManagerWindow::drawer_settled() const {
    return drawer_direction == 0;
}

QString JobManagerWindow::progress_output() const {
    return progress->toPlainText() + pending_text;
}

void JobManagerWindow::job_starting(bool has_duration) {
    // Only the one that fits the job is shown.
    bar->setValue(0);
    bar->setVisible(has_duration);
    notice->setVisible(!has_duration);
    if (!drawer_open() || drawer_direction < 0) {
        open_jobs_progress_drawer();
    }
}

void JobManagerWindow::open_jobs_progress_drawer() {
    progress_box->show();
    options_box->show();
    set_start_actions_enabled(false);
    shell.hide_main();
    if (drawer_direction >= 0) {
        set_text_lines(1);
    }
    drawer_direction = 1;
    drawer_steps_left = kOpenTextLines - text_lines;
    drawer_timer->start();
}

void JobManagerWindow::close_jobs_progress_drawer(bool at_once) {
    show_pending_text();
    if (at_once || !drawer_open()) {
        drawer_timer->stop();
        drawer_direction = -1;
        drawer_steps_left = 0;
        drawer_step();
        return;
    }
    drawer_direction = -1;
    set_text_lines(qMin(text_lines, kClosingTextLines));
    drawer_steps_left = 10;
    drawer_timer->start();
}

void JobManagerWindow::drawer_step() {
    if (drawer_direction > 0) {
        if (drawer_steps_left > 0) {
            set_text_lines(text_lines + 1);
            --drawer_steps_left;
        }
        if (drawer_steps_left <= 0) {
            drawer_timer->stop();
            drawer_direction = 0;
        }
        return;
    }
    if (drawer_steps_left > 0) {
        set_text_lines(qMax(0, text_lines - 1));
        --drawer_steps_left;
        return;
    }
    // Closed: the text is emptied, the frames hidden, the Start actions back, and the main window
    // and this one come to the front again.
    drawer_timer->stop();
    drawer_direction = 0;
    pending_text.clear();
    progress->clear();
    set_text_lines(0);
    bar->hide();
    notice->hide();
    progress_box->hide();
    options_box->hide();
    for (QPushButton* button :
         {pause_btn.data(), resume_btn.data(), cancel_btn.data(), cancel_all_btn.data()}) {
        delete button;
    }
    set_start_actions_enabled(true);
    if (destroying) {
        return;
    }
    shell.advanced_root_deiconify();
    show();
    raise();
}

void JobManagerWindow::set_text_lines(int lines) {
    text_lines = lines;
    const QFontMetrics metrics(progress->font());
    // Two pixels above and three below each line, as the text's line spacing has it.
    const int frame = 2 * 8 + 2 * int(progress->document()->documentMargin());
    progress->setFixedHeight(lines <= 0 ? frame : frame + lines * (metrics.lineSpacing() + 5));
}

void JobManagerWindow::make_run_buttons() {
    // Made anew for each job: a list run's next job starts with Pause on and Resume off again.
    for (QPushButton* button :
         {pause_btn.data(), resume_btn.data(), cancel_btn.data(), cancel_all_btn.data()}) {
        delete button;
    }
    pause_btn = new HoverButton(tr("Pause"), options_box);
    resume_btn = new HoverButton(tr("Resume"), options_box);
    resume_btn->setEnabled(false);
    cancel_btn = new HoverButton(tr("Cancel"), options_box);
    options_grid->addWidget(pause_btn, 0, 0);
    options_grid->addWidget(resume_btn, 0, 1);
    options_grid->addWidget(cancel_btn, 1, 1);
    if (run->list_run()) {
        cancel_all_btn = new HoverButton(tr("Cancel\nAll Jobs"), options_box);
        cancel_all_btn->setAccessibleName(tr("Cancel All Jobs"));
        options_grid->addWidget(cancel_all_btn, 1, 0);
        connect(cancel_all_btn, &QPushButton::clicked, this, &JobManagerWindow::cancel_all_jobs);
    }
    connect(pause_btn, &QPushButton::clicked, this, &JobManagerWindow::pause_job);
    connect(resume_btn, &QPushButton::clicked, this, &JobManagerWindow::resume_job);
    connect(cancel_btn, &QPushButton::clicked, this, &JobManagerWindow::cancel_job);
}

void JobManagerWindow::append_progress(const QString& text) {
    // Text of one turn of the event loop goes in together, so a flood of tool lines cannot freeze
    // the window.
    pending_text += text;
    if (!text_update_scheduled) {
        text_update_scheduled = true;
        QTimer::singleShot(0, this, &JobManagerWindow::show_pending_text);
    }
}

void JobManagerWindow::show_pending_text() {
    text_update_scheduled = false;
    if (pending_text.isEmpty()) {
        return;
    }
    QTextCursor cursor = progress->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(pending_text);
    progress->setTextCursor(cursor);
    progress->verticalScrollBar()->setValue(progress->verticalScrollBar()->maximum());
    pending_text.clear();
}

void JobManagerWindow::run_finished(bool quiet) {
    if (quiet) {
        return;
    }
    close_jobs_progress_drawer(false);
}

void JobManagerWindow::bind_runner() {
    connect(run, &QueueRunner::job_starting, this, &JobManagerWindow::job_starting);
    connect(run, &QueueRunner::job_started, this, &JobManagerWindow::make_run_buttons);
    connect(run, &QueueRunner::text_added, this, &JobManagerWindow::append_progress);
    connect(run, &QueueRunner::progress_changed, this,
            [this](int value) { bar->setValue(qBound(0, value, 100)); });
    connect(run, &QueueRunner::job_line_removed, this, &JobManagerWindow::scroll_list_to_top);
    connect(run, &QueueRunner::run_finished, this, &JobManagerWindow::run_finished);
    connect(run, &QueueRunner::store_problem, this, [this](const QString& message) {
        shell.services().dialogs.show_error(this, tr("Error"), message);
    });
}

}  // namespace sonabrel
