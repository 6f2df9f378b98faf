/*
 * Puts one job slot on screen and passes its button clicks on as signals; it decides nothing about
 * the job itself. Tool output goes into the tail, and a scheduled update moves it to the text area
 * piece by piece, asking for another turn while some remains. The bar, the notice, the estimate
 * and the buttons are set from outside as the job goes on. The side on which the buttons stand has
 * to be chosen before they are made, since that choice picks their grid.
 */
#include "gui/queue/job_block.h"

#include "gui/widgets/hover_button.h"
#include "gui/widgets/theme.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>

namespace sonabrel {

JobBlock::JobBlock(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("job_block"));
    setAccessibleName(tr("Encoding Progress"));
    layout_grid = new QGridLayout(this);
    layout_grid->setContentsMargins(0, 0, 0, 0);
    layout_grid->setHorizontalSpacing(6);
    layout_grid->setVerticalSpacing(4);

    title = new QLabel(this);
    title->setObjectName(QStringLiteral("job_heading"));
    theme::window_sheet(title, QStringLiteral("color: #3498db; font-weight: bold;"),
                        QStringLiteral("font-weight: bold;"));
    // The heading carries a file name, and plain text keeps a name such as "<b>x" from being read
    // as markup.
    title->setTextFormat(Qt::PlainText);
    title->hide();
    layout_grid->addWidget(title, 0, 0, 1, 2);

    text = new QPlainTextEdit(this);
    text->setObjectName(QLatin1String(theme::kTextArea));
    text->setAccessibleName(tr("Encoding Progress"));
    text->setReadOnly(true);
    // The tail writes into the text area, so it is made after it; append(), output() and clear()
    // use it without a check.
    tail.emplace(text);
    text->setFont(QApplication::font());
    const QFontMetrics metrics(text->font());
    text->setTabStopDistance(metrics.horizontalAdvance(QLatin1Char('0')) * 10);
    // 90 characters at least; it fills the frame, as the bar or the notice below it does.
    const int scroll_extent = text->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    text->setMinimumWidth(metrics.horizontalAdvance(QLatin1Char('0')) * 90 + scroll_extent + 24);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout_grid->addWidget(text, 1, 0);

    bar_layout = new QHBoxLayout();
    bar_layout->setContentsMargins(0, 0, 0, 0);
    bar_layout->setSpacing(6);
    progress_bar = new QProgressBar(this);
    progress_bar->setObjectName(QStringLiteral("custom.Horizontal.TProgressbar"));
    progress_bar->setAccessibleName(tr("Encoding Progress"));
    progress_bar->setRange(0, 100);
    progress_bar->setValue(0);
    progress_bar->setTextVisible(false);
    no_duration = new QLabel(tr("Input has no duration - progress bar is temporarily disabled"), this);
    no_duration->setObjectName(QLatin1String(theme::kStatusBar));
    no_duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    no_duration->setFrameShape(QFrame::Panel);
    no_duration->setFrameShadow(QFrame::Sunken);
    // The bar and the notice have equal stretch, but at most one is visible, so that one gets all
    // the width the estimate leaves.
    bar_layout->addWidget(progress_bar, 1);
    bar_layout->addWidget(no_duration, 1);
    progress_bar->hide();
    no_duration->hide();
    estimate = theme::estimate_label(this);
    bar_layout->addWidget(estimate);
    layout_grid->addLayout(bar_layout, 2, 0);

    // The panel gets no place in layout_grid here; keep_controls_beside(true) or the window gives
    // it one.
    buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("run_buttons"));
    buttons_grid = new QGridLayout(buttons);
    buttons_grid->setContentsMargins(0, 0, 0, 0);
    buttons_grid->setSpacing(6);
    set_text_lines(0);
}

// Passing false changes only the flag and the heading: the panel stays where it is until the
// caller moves it.
void JobBlock::keep_controls_beside(bool beside) {
    beside_text = beside;
    if (beside) {
        buttons->setParent(this);
        layout_grid->addWidget(buttons, 1, 1, 2, 1, Qt::AlignTop);
        // Changing a widget's parent hides it, so the panel has to be shown again.
        buttons->show();
    }
    title->setVisible(beside && !title->text().isEmpty());
}

void JobBlock::set_heading(const QString& job) {
    title->setText(job);
    title->setVisible(beside_text && !job.isEmpty());
}

void JobBlock::job_starting(bool has_duration) {
    // Only the one that fits the job is shown.
    progress_bar->setValue(0);
    progress_bar->setVisible(has_duration);
    no_duration->setVisible(!has_duration);
    estimate->clear();
}

void JobBlock::set_estimate(const QString& figures) {
    if (estimate->text() != figures) {
        estimate->setText(figures);
    }
}

// Call keep_controls_beside() first. "Cancel\nAll Jobs" takes row 1, column 0, which is free only
// in the two-by-two grid; in the single column Resume stands there, so the job manager passes
// false for several jobs at once.
void JobBlock::make_run_buttons(bool with_cancel_all) {
    // Made anew for each job: the next job starts with Pause on and Resume off again.
    remove_run_buttons();
    pause_btn = new HoverButton(tr("Pause"), buttons);
    resume_btn = new HoverButton(tr("Resume"), buttons);
    resume_btn->setEnabled(false);
    cancel_btn = new HoverButton(tr("Cancel"), buttons);
    if (beside_text) {
        // Beside a block's text: one column.
        buttons_grid->addWidget(pause_btn, 0, 0);
        buttons_grid->addWidget(resume_btn, 1, 0);
        buttons_grid->addWidget(cancel_btn, 2, 0);
    } else {
        buttons_grid->addWidget(pause_btn, 0, 0);
        buttons_grid->addWidget(resume_btn, 0, 1);
        buttons_grid->addWidget(cancel_btn, 1, 1);
    }
    if (with_cancel_all) {
        cancel_all_btn = new HoverButton(tr("Cancel\nAll Jobs"), buttons);
        buttons_grid->addWidget(cancel_all_btn, 1, 0);
        connect(cancel_all_btn, &QPushButton::clicked, this, &JobBlock::cancel_all_clicked);
    }
    connect(pause_btn, &QPushButton::clicked, this, &JobBlock::pause_clicked);
    connect(resume_btn, &QPushButton::clicked, this, &JobBlock::resume_clicked);
    connect(cancel_btn, &QPushButton::clicked, this, &JobBlock::cancel_clicked);
    for (QPushButton* button :
         {pause_btn.data(), resume_btn.data(), cancel_btn.data(), cancel_all_btn.data()}) {
        if (button) {
            button->show();
        }
    }
}

// The QPointers turn null as their buttons are deleted, so the getters return null afterwards;
// calling this with no buttons does nothing.
void JobBlock::remove_run_buttons() {
    for (QPushButton* button :
         {pause_btn.data(), resume_btn.data(), cancel_btn.data(), cancel_all_btn.data()}) {
        delete button;
    }
}

void JobBlock::set_progress(int value) {
    // QProgressBar ignores a value outside its range, so without the bounds 130 would leave the
    // bar where it was instead of filling it.
    progress_bar->setValue(qBound(0, value, 100));
}

void JobBlock::set_paused(bool paused) {
    if (pause_btn && resume_btn) {
        pause_btn->setEnabled(!paused);
        resume_btn->setEnabled(paused);
    }
}

void JobBlock::append(const QString& added) {
    tail->add(added);
    next_update.schedule();
}

void JobBlock::show_pending_text() {
    tail->show_all();
}

QString JobBlock::output() const {
    // Waiting text is newer than the shown text, so it comes last.
    return text->toPlainText() + tail->waiting();
}

// The run buttons stay; the drawer removes them separately.
void JobBlock::clear() {
    tail->clear();
    set_heading(QString());
    progress_bar->hide();
    no_duration->hide();
    estimate->clear();
}

void JobBlock::set_text_lines(int lines) {
    lines_shown = lines;
    const QFontMetrics metrics(text->font());
    // Two pixels above and three below each line, as the text's line spacing has it.
    const int frame = 2 * 8 + 2 * int(text->document()->documentMargin());
    // With a margin of 4 the frame is 16 + 8 = 24 pixels, so 8 lines at a line spacing of 15 give
    // 24 + 8 * 20 = 184; zero or fewer lines leave the frame alone.
    text->setFixedHeight(lines <= 0 ? frame : frame + lines * (metrics.lineSpacing() + 5));
}

}  // namespace sonabrel
