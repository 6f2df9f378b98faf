/*
 * Shows a running job's text, bar and estimate, and gathers changes so that they reach the widgets
 * together. append(), set_bar() and set_estimate() store what is new and schedule next_update,
 * whose callback show_pending_updates() does the drawing. Copying goes through text(), not the
 * area, because the area holds just the last lines. A close request from outside becomes a signal;
 * the window closes once destroy_window() has set closing.
 */
#include "gui/jobs/progress_window.h"

#include "core/jobs/single_job_text.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/theme.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace sonabrel {

namespace {

// The spaces around a title such as " Options " are for the frame's look; the accessible name is
// trimmed to "Options".
QGroupBox* progress_group_box(const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setFont(theme::title_font());
    box->setAccessibleName(title.trimmed());
    return box;
}

QPushButton* progress_button(const QString& text, QWidget* parent) {
    return new QPushButton(text, parent);
}

}  // namespace

ProgressWindow::ProgressWindow(const QString& title, bool has_duration, bool auto_close, Desktop& desktop,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), desktop(desktop) {
    setObjectName(QStringLiteral("progress_window"));
    setWindowTitle(title);
    keyboard::secondary_window_keys(this);

    auto* layout = new QVBoxLayout(this);

    QGroupBox* progress_frame = progress_group_box(tr(" Encoding Progress "), this);
    auto* progress_layout = new QVBoxLayout(progress_frame);
    area = new QPlainTextEdit(progress_frame);
    area->setObjectName(QLatin1String(theme::kTextArea));
    area->setAccessibleName(tr("Encoding Progress"));
    area->setReadOnly(true);
    // Needs the finished area, and has to exist before the first append(), which dereferences it
    // unchecked.
    tail.emplace(area);
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    const QFontMetrics metrics(area->font());
    area->setTabStopDistance(metrics.horizontalAdvance(QLatin1Char('0')) * 10);
    // Room for ten lines plus 22 pixels: a line spacing of 15 gives 172.
    area->setMinimumHeight(metrics.lineSpacing() * 10 + 16 + 6);
    // The banner goes straight into the area, past the tail, so own_text gets it separately to
    // keep text() complete.
    own_text = progress_banner();
    area->setPlainText(progress_banner());
    connect(area, &QWidget::customContextMenuRequested, this, &ProgressWindow::text_menu);
    progress_layout->addWidget(area, 1);
    auto* bar_row = new QHBoxLayout;
    progress_layout->addLayout(bar_row);
    // One of bar and no_duration is created and the other stays null, so code that uses bar has to
    // test it.
    if (has_duration) {
        bar = new QProgressBar(progress_frame);
        bar->setObjectName(QStringLiteral("custom.Horizontal.TProgressbar"));
        bar->setAccessibleName(tr("Encoding Progress"));
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar_row->addWidget(bar, 1);
    } else {
        no_duration =
            new QLabel(tr("Input has no duration - progress bar is temporarily disabled"), progress_frame);
        no_duration->setObjectName(QLatin1String(theme::kStatusBar));
        no_duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        no_duration->setFrameShape(QFrame::Panel);
        no_duration->setFrameShadow(QFrame::Sunken);
        bar_row->addWidget(no_duration, 1);
    }
    estimate = theme::estimate_label(progress_frame);
    bar_row->addWidget(estimate);
    layout->addWidget(progress_frame, 1);

    QGroupBox* options = progress_group_box(tr(" Options "), this);
    auto* grid = new QGridLayout(options);
    for (int column = 0; column < 5; ++column) {
        grid->setColumnStretch(column, 1);
    }
    auto_close_button = new QCheckBox(tr("Automatically Close"), options);
    auto_close_button->setChecked(auto_close);
    QFont check_font(QStringLiteral("Helvetica"));
    check_font.setPointSize(12);
    auto_close_button->setFont(check_font);
    copy = progress_button(tr("Copy to clipboard"), options);
    pause = progress_button(tr("Pause"), options);
    resume = progress_button(tr("Resume"), options);
    // Nothing in this class connects the buttons or switches Pause and Resume over; whoever binds
    // the window does that through the accessors.
    resume->setEnabled(false);
    cancel = progress_button(tr("Cancel"), options);
    open_directory = progress_button(tr("Open Output Directory"), options);
    grid->addWidget(auto_close_button, 0, 0);
    grid->addWidget(copy, 0, 1);
    grid->addWidget(pause, 0, 2);
    grid->addWidget(resume, 0, 3);
    grid->addWidget(cancel, 0, 4);
    grid->addWidget(open_directory, 1, 0);
    layout->addWidget(options, 1);
}

// With a text source set, own_text stays empty, so a long output is not held here a second time.
void ProgressWindow::append(const QString& text) {
    next_update.schedule();
    tail->add(text);
    if (!text_source) {
        own_text += text;
    }
}

QString ProgressWindow::text() const {
    return text_source ? text_source() : own_text;
}

// Text appended earlier leaves text() unless the source has it too, though it stays visible in the
// area.
void ProgressWindow::set_text_source(std::function<QString()> source) {
    text_source = std::move(source);
    own_text.clear();
}

// Without a duration there is no bar and the value is dropped. A value of 130 is kept as 100, and
// -5 as 0.
void ProgressWindow::set_bar(int value) {
    if (bar != nullptr) {
        // The bar draws anything past its end as full.
        bar_pending = qBound(0, value, 100);
        next_update.schedule();
    }
}

void ProgressWindow::set_estimate(const QString& text) {
    estimate_pending = text;
    next_update.schedule();
}

void ProgressWindow::show_pending_updates() {
    if (bar != nullptr) {
        bar->setValue(bar_pending);
    }
    if (estimate->text() != estimate_pending) {
        estimate->setText(estimate_pending);
    }
    // A true result asks for another turn, so a large backlog is shown in portions and the event
    // loop runs in between.
    if (tail->show_some()) {
        next_update.schedule();
    }
}

// closing must be set before close(), or closeEvent() would refuse the request. deleteLater() lets
// a caller still inside one of the window's handlers return first.
void ProgressWindow::destroy_window() {
    closing = true;
    close();
    deleteLater();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    if (closing) {
        event->accept();
        return;
    }
    event->ignore();
    emit close_requested();
}

// Copies the whole trimmed text, whatever is selected. The position is in viewport coordinates, as
// scroll areas report it; a dismissed menu returns null and copies nothing.
void ProgressWindow::text_menu(const QPoint& position) {
    QMenu menu(this);
    menu.setAccessibleName(tr("Copy"));
    const QAction* copy_all = menu.addAction(tr("Copy"));
    keyboard::give_access_keys(&menu);
    if (menu.exec(area->viewport()->mapToGlobal(position)) == copy_all) {
        desktop.set_clipboard_text(text().trimmed());
    }
}

}  // namespace sonabrel
