// The job manager's drawer: one block per job running at once (its text, its bar or the
// no-duration notice and its run buttons), opening and closing in steps at the bottom of the window.
#include "core/jobs/job_run.h"
#include "core/queue/queue_runner.h"
#include "gui/queue/job_block.h"
#include "gui/queue/job_manager_window.h"
#include "gui/shell/shell.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/hover_button.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace sonabrel {

namespace {

// The drawer's closing starts from this many text lines.
constexpr int kClosingTextLines = 8;
// With several jobs at once, this many blocks are shown; more scroll.
constexpr int kBlocksShown = 4;

}  // namespace

bool JobManagerWindow::drawer_open() const {
    return progress_box->isVisibleTo(this) && options_box->isVisibleTo(this);
}

bool JobManagerWindow::drawer_settled() const {
    return drawer_direction == 0;
}

QPlainTextEdit* JobManagerWindow::progress_text() const {
    return blocks.first()->text_area();
}

QProgressBar* JobManagerWindow::progress_bar() const {
    return blocks.first()->bar();
}

QLabel* JobManagerWindow::no_duration_notice() const {
    return blocks.first()->notice();
}

QPushButton* JobManagerWindow::pause_button() const {
    return blocks.first()->pause_button();
}

QPushButton* JobManagerWindow::resume_button() const {
    return blocks.first()->resume_button();
}

QPushButton* JobManagerWindow::cancel_button() const {
    return blocks.first()->cancel_button();
}

QPushButton* JobManagerWindow::cancel_all_button() const {
    if (QPushButton* in_block = blocks.first()->cancel_all_button()) {
        return in_block;
    }
    return run_cancel_all_btn;
}

QLabel* JobManagerWindow::estimate_label() const {
    return blocks.first()->estimate_label();
}

QString JobManagerWindow::progress_output() const {
    return blocks.first()->output();
}

JobBlock* JobManagerWindow::block(int slot) {
    while (blocks.size() <= slot) {
        auto* made = new JobBlock(blocks_layout->parentWidget());
        const int index = int(blocks.size());
        connect(made, &JobBlock::pause_clicked, this, [this, index] { pause_job(index); });
        connect(made, &JobBlock::resume_clicked, this, [this, index] { resume_job(index); });
        connect(made, &JobBlock::cancel_clicked, this, [this, index] { cancel_job(index); });
        connect(made, &JobBlock::cancel_all_clicked, this, &JobManagerWindow::cancel_all_jobs);
        made->set_text_lines(text_lines);
        blocks_layout->addWidget(made);
        blocks.append(made);
        if (several_at_once) {
            made->keep_controls_beside(true);
        }
    }
    return blocks.at(slot);
}

void JobManagerWindow::set_several_at_once(bool several) {
    if (several == several_at_once) {
        return;
    }
    several_at_once = several;
    JobBlock* first = blocks.first();
    first->remove_run_buttons();
    if (several) {
        first->keep_controls_beside(true);
        // The run-wide button stands alone in the Options frame.
        run_cancel_all_btn = new HoverButton(tr("Cancel\nAll Jobs"), options_box);
        options_grid->addWidget(run_cancel_all_btn, 0, 0);
        connect(run_cancel_all_btn, &QPushButton::clicked, this, &JobManagerWindow::cancel_all_jobs);
    } else {
        first->keep_controls_beside(false);
        options_grid->addWidget(first->controls(), 0, 0);
        first->controls()->show();
        delete run_cancel_all_btn.data();
        // Only the first block stays for runs of one job at a time.
        while (blocks.size() > 1) {
            delete blocks.takeLast();
        }
    }
}

void JobManagerWindow::job_starting(int slot, bool has_duration) {
    set_several_at_once(run->slot_count() > 1);
    JobBlock* shown = block(slot);
    shown->job_starting(has_duration);
    shown->show();
    show_queue_estimate();
    if (!drawer_open() || drawer_direction < 0) {
        open_jobs_progress_drawer();
    }
    fit_blocks_area();
}

void JobManagerWindow::make_run_buttons(int slot) {
    // In a run of one job at a time the job's own buttons include "Cancel\nAll Jobs" (list runs).
    JobBlock* shown = block(slot);
    shown->make_run_buttons(!several_at_once && run->list_run());
    if (const JobRun* job = run->job_in_slot(slot)) {
        // Beside other blocks, each names its job.
        shown->set_heading(
            tr("\"%1\" with codec [%2]").arg(QFileInfo(job->setup().input).fileName(), job->setup().codec));
    }
    fit_blocks_area();
}

void JobManagerWindow::job_ended(int slot) {
    // With several at once an idle slot shows no buttons; one at a time, the next job's buttons
    // replace them.
    if (several_at_once && slot < blocks.size()) {
        blocks.at(slot)->remove_run_buttons();
    }
    if (slot < blocks.size()) {
        blocks.at(slot)->set_estimate(QString());
    }
}

int JobManagerWindow::open_text_lines() const {
    if (!several_at_once) {
        return kOpenTextLines;
    }
    // About the drawer's height of one job for two or three jobs; a few lines each beyond.
    return qMax(3, kOpenTextLines / qMax(1, run->slot_count()));
}

void JobManagerWindow::fit_blocks_area() {
    // The area is as high as the blocks it shows at once, and as wide as a block.
    int height = 0;
    const int shown = several_at_once ? qMin(int(blocks.size()), kBlocksShown) : 1;
    for (int i = 0; i < shown; ++i) {
        height += blocks.at(i)->sizeHint().height();
    }
    height += (shown - 1) * blocks_layout->spacing();
    const bool scrolls = several_at_once && blocks.size() > kBlocksShown;
    int width = blocks_layout->parentWidget()->minimumSizeHint().width();
    if (scrolls) {
        width += blocks_area->verticalScrollBar()->sizeHint().width();
    }
    blocks_area->setMinimumWidth(width);
    blocks_area->setFixedHeight(height);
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
    drawer_steps_left = open_text_lines() - text_lines;
    drawer_timer->start();
}

void JobManagerWindow::close_jobs_progress_drawer(bool at_once) {
    for (JobBlock* shown : blocks) {
        shown->show_pending_text();
    }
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
    for (JobBlock* shown : blocks) {
        shown->remove_run_buttons();
        shown->clear();
    }
    set_several_at_once(false);
    set_text_lines(0);
    queue_estimate->clear();
    queue_estimate->hide();
    progress_box->hide();
    options_box->hide();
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
    for (JobBlock* shown : blocks) {
        shown->set_text_lines(lines);
    }
    fit_blocks_area();
}

void JobManagerWindow::run_finished(bool quiet) {
    if (quiet) {
        return;
    }
    tell_desktop_if_unwatched();
    close_jobs_progress_drawer(false);
}

void JobManagerWindow::show_estimate(int slot) {
    if (slot < blocks.size()) {
        if (const JobRun* job = run->job_in_slot(slot)) {
            blocks.at(slot)->set_estimate(job_estimate_text(job->estimate()));
        }
    }
    show_queue_estimate();
}

void JobManagerWindow::show_queue_estimate() {
    const std::optional<QueueTimeLeft> left = run->queue_estimate();
    queue_estimate->setText(left ? queue_estimate_text(*left) : QString());
    queue_estimate->setVisible(run->list_run() && run->running());
}

void JobManagerWindow::tell_desktop_if_unwatched() {
    // Someone looking at one of the program's windows sees the end for themselves.
    if (QApplication::activeWindow() != nullptr) {
        return;
    }
    const DesktopNotice notice = queue_run_notice(run->summary());
    shell.services().desktop.notify(notice.summary, notice.body);
}

void JobManagerWindow::bind_runner() {
    connect(run, &QueueRunner::job_starting, this, &JobManagerWindow::job_starting);
    connect(run, &QueueRunner::job_started, this, &JobManagerWindow::make_run_buttons);
    connect(run, &QueueRunner::job_ended, this, &JobManagerWindow::job_ended);
    // A job's text, bar and buttons go to its slot's block, made when the job started (a run that
    // the closing window stopped has none any more).
    connect(run, &QueueRunner::text_added, this, [this](int slot, const QString& text) {
        if (slot < blocks.size()) {
            blocks.at(slot)->append(text);
        }
    });
    connect(run, &QueueRunner::progress_changed, this, [this](int slot, int value) {
        if (slot < blocks.size()) {
            blocks.at(slot)->set_progress(value);
        }
    });
    connect(run, &QueueRunner::paused_changed, this, [this](int slot, bool paused) {
        if (slot < blocks.size()) {
            blocks.at(slot)->set_paused(paused);
        }
    });
    connect(run, &QueueRunner::estimate_changed, this, &JobManagerWindow::show_estimate);
    connect(run, &QueueRunner::job_line_removed, this, &JobManagerWindow::scroll_list_to_top);
    connect(run, &QueueRunner::run_finished, this, &JobManagerWindow::run_finished);
    connect(run, &QueueRunner::store_problem, this, [this](const QString& message) {
        shell.services().dialogs.show_error(this, tr("Error"), message);
    });
}

}  // namespace sonabrel
