#include "gui/jobs/progress_window.h"

#include "core/jobs/single_job_text.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/theme.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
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
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

namespace sonabrel {

namespace {

QGroupBox* frame(const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setFont(theme::title_font());
    box->setAccessibleName(title.trimmed());
    return box;
}

QPushButton* button(const QString& text, QWidget* parent) {
    auto* made = new QPushButton(text, parent);
    made->setAccessibleName(text);
    return made;
}

}  // namespace

ProgressWindow::ProgressWindow(const QString& title, bool has_duration, bool auto_close, Desktop& desktop,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), desktop(desktop) {
    setObjectName(QStringLiteral("progress_window"));
    setWindowTitle(title);
    setAccessibleName(title);

    auto* layout = new QVBoxLayout(this);

    QGroupBox* progress_frame = frame(tr(" Encoding Progress "), this);
    auto* progress_layout = new QVBoxLayout(progress_frame);
    area = new QPlainTextEdit(progress_frame);
    area->setObjectName(QLatin1String(theme::kTextArea));
    area->setAccessibleName(tr("Encoding Progress"));
    area->setReadOnly(true);
    // Nobody undoes a log: an undo history would keep a copy of every line shown.
    area->setUndoRedoEnabled(false);
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    const QFontMetrics metrics(area->font());
    area->setTabStopDistance(metrics.horizontalAdvance(QLatin1Char('0')) * 10);
    area->setMinimumHeight(metrics.lineSpacing() * 10 + 16 + 6);
    own_text = progress_banner();
    area->setPlainText(progress_banner());
    connect(area, &QWidget::customContextMenuRequested, this, &ProgressWindow::text_menu);
    progress_layout->addWidget(area, 1);
    auto* bar_row = new QHBoxLayout;
    progress_layout->addLayout(bar_row);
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
        no_duration->setAccessibleName(no_duration->text());
        no_duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        no_duration->setFrameShape(QFrame::Panel);
        no_duration->setFrameShadow(QFrame::Sunken);
        bar_row->addWidget(no_duration, 1);
    }
    estimate = theme::estimate_label(progress_frame);
    bar_row->addWidget(estimate);
    layout->addWidget(progress_frame, 1);

    QGroupBox* options = frame(tr(" Options "), this);
    auto* grid = new QGridLayout(options);
    for (int column = 0; column < 5; ++column) {
        grid->setColumnStretch(column, 1);
    }
    auto_close_button = new QCheckBox(tr("Automatically Close"), options);
    auto_close_button->setAccessibleName(auto_close_button->text());
    auto_close_button->setChecked(auto_close);
    QFont check_font(QStringLiteral("Helvetica"));
    check_font.setPointSize(12);
    auto_close_button->setFont(check_font);
    copy = button(tr("Copy to clipboard"), options);
    pause = button(tr("Pause"), options);
    resume = button(tr("Resume"), options);
    resume->setEnabled(false);
    cancel = button(tr("Cancel"), options);
    open_directory = button(tr("Open Output Directory"), options);
    grid->addWidget(auto_close_button, 0, 0);
    grid->addWidget(copy, 0, 1);
    grid->addWidget(pause, 0, 2);
    grid->addWidget(resume, 0, 3);
    grid->addWidget(cancel, 0, 4);
    grid->addWidget(open_directory, 1, 0);
    layout->addWidget(options, 1);
}

void ProgressWindow::append(const QString& text) {
    next_update.schedule();
    pending += text;
    pending_lines += text.count(QLatin1Char('\n'));
    if (!text_source) {
        own_text += text;
    }
}

QString ProgressWindow::text() const {
    return text_source ? text_source() : own_text;
}

void ProgressWindow::set_text_source(std::function<QString()> source) {
    text_source = std::move(source);
    own_text.clear();
}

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
    if (pending.isEmpty()) {
        return;
    }
    if (pending_lines > kShownLines) {
        // More is waiting than the area shows: what it holds now and the head of what waits would
        // only go in to scroll out again.
        qsizetype from = 0;
        for (qsizetype skipped = pending_lines - kShownLines; skipped > 0; --skipped) {
            from = pending.indexOf(QLatin1Char('\n'), from) + 1;
        }
        pending.remove(0, from);
        pending_lines = kShownLines;
        area->clear();
    }
    // The text area lays out what it is given at once: a flood of lines goes in in pieces, a few
    // milliseconds of them per turn of the event loop, so the window keeps answering meanwhile.
    constexpr qsizetype kPiece = 4 * 1024;
    constexpr qint64 kTurnBudgetMs = 4;
    QElapsedTimer turn;
    turn.start();
    QTextCursor cursor = area->textCursor();
    cursor.movePosition(QTextCursor::End);
    qsizetype shown = 0;
    while (shown < pending.size() && turn.elapsed() < kTurnBudgetMs) {
        qsizetype end = std::min(pending.size(), shown + kPiece);
        if (end < pending.size()) {
            // Whole lines only, unless one line is longer than a piece.
            const qsizetype line_end = pending.lastIndexOf(QLatin1Char('\n'), end - 1);
            if (line_end >= shown) {
                end = line_end + 1;
            }
        }
        cursor.insertText(pending.mid(shown, end - shown));
        shown = end;
    }
    area->setTextCursor(cursor);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    pending_lines -= QStringView(pending).left(shown).count(QLatin1Char('\n'));
    pending.remove(0, shown);
    drop_lines_above(pending.isEmpty() ? 1 : kDropSlice);
    if (!pending.isEmpty()) {
        next_update.schedule();
    }
}

void ProgressWindow::drop_lines_above(int at_least) {
    // Counted from the start by position, which needs no layout (the area's own block limit lays
    // out every line it drops). The last line break leaves an empty block after the lines.
    QTextDocument* document = area->document();
    const int extra = document->blockCount() - 1 - kShownLines;
    if (extra < at_least) {
        return;
    }
    QTextCursor cursor(document);
    cursor.setPosition(document->findBlockByNumber(extra).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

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

void ProgressWindow::text_menu(const QPoint& position) {
    QMenu menu(this);
    menu.setAccessibleName(tr("Copy"));
    const QAction* copy_all = menu.addAction(tr("Copy"));
    if (menu.exec(area->viewport()->mapToGlobal(position)) == copy_all) {
        desktop.set_clipboard_text(text().trimmed());
    }
}

}  // namespace sonabrel
