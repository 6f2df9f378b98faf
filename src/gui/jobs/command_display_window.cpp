/*
 * Shows a command in a read-only text area and keeps it current by polling. A 50 ms timer runs
 * refresh(), which compares the text on screen with stored() and, only when they differ, shows
 * what rebuild() gives. The right-click menu copies the selection or the whole text through the
 * desktop object. A second timer shows a hint once the pointer has stayed in the window for a
 * while. Closing is only requested by signal, so the owner decides what happens to the window.
 */
#include "gui/jobs/command_display_window.h"

#include "gui/widgets/desktop.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/theme.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace sonabrel {

CommandDisplayWindow::CommandDisplayWindow(Desktop& desktop, std::function<QString()> stored,
                                           std::function<QString()> rebuild, QWidget* parent)
    : QWidget(parent, Qt::Window), desktop(desktop), stored(std::move(stored)), rebuild(std::move(rebuild)) {
    setObjectName(QStringLiteral("secondary_window"));
    setWindowTitle(tr("Display Command"));
    keyboard::secondary_window_keys(this);
    setAccessibleDescription(tr("Right click to copy"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 4);
    area = new QPlainTextEdit(this);
    area->setObjectName(QLatin1String(theme::kTextArea));
    area->setAccessibleName(tr("Display Command"));
    area->setReadOnly(true);
    // The window's own menu serves the text area too.
    area->setContextMenuPolicy(Qt::NoContextMenu);
    const QFontMetrics metrics(area->font());
    area->setTabStopDistance(metrics.horizontalAdvance(QLatin1Char('0')) * 10);
    // Room for 10 lines of 90 digits, plus 22 pixels each way: with digits 8 pixels wide the
    // minimum width is 720 + 22 = 742.
    area->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * 90 + 16 + 6,
                         metrics.lineSpacing() * 10 + 16 + 6);
    layout->addWidget(area);

    refresh_timer = new QTimer(this);
    refresh_timer->setInterval(50);
    connect(refresh_timer, &QTimer::timeout, this, &CommandDisplayWindow::refresh);
    refresh_timer->start();

    // The hint waits longer than the toolkit's own tooltips: it is for those who linger.
    tip_timer = new QTimer(this);
    tip_timer->setSingleShot(true);
    tip_timer->setInterval(1200);
    connect(tip_timer, &QTimer::timeout, this,
            [this] { QToolTip::showText(QCursor::pos(), tr("Right click to copy"), this); });
}

void CommandDisplayWindow::enterEvent(QEnterEvent* event) {
    tip_timer->start();
    QWidget::enterEvent(event);
}

void CommandDisplayWindow::leaveEvent(QEvent* event) {
    // Stopping the timer cancels a hint still waiting; hideText() removes one already shown.
    tip_timer->stop();
    QToolTip::hideText();
    QWidget::leaveEvent(event);
}

void CommandDisplayWindow::show_command(const QString& text) {
    // Replacing the text drops the selection and puts the cursor at the start, hence the two moves
    // to the end.
    area->setPlainText(text);
    area->moveCursor(QTextCursor::End);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
}

QString CommandDisplayWindow::text() const {
    return area->toPlainText();
}

void CommandDisplayWindow::refresh() {
    // While the window is hidden (a codec window is open) nothing is compared.
    if (!area->isVisible()) {
        return;
    }
    // Blanks at either end don't count as a change. Rewriting only on a real difference matters,
    // since each rewrite would lose the user's selection and scroll position.
    if (area->toPlainText().trimmed() != stored().trimmed()) {
        show_command(rebuild());
    }
}

void CommandDisplayWindow::copy_selected_text() {
    // The selection goes through a document fragment because the cursor's selectedText() would
    // give Unicode paragraph separators in place of line breaks.
    const QString selected = area->textCursor().selection().toPlainText();
    // With nothing selected the clipboard keeps its content.
    if (!selected.isEmpty()) {
        desktop.set_clipboard_text(selected);
    }
}

void CommandDisplayWindow::copy_all_text() {
    desktop.set_clipboard_text(area->toPlainText().trimmed());
}

void CommandDisplayWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open until the receiver of the signal acts.
    event->ignore();
    emit close_requested();
}

void CommandDisplayWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setAccessibleName(tr("Display Command"));
    const QAction* selected = menu.addAction(tr("Copy Selected Text"));
    const QAction* all = menu.addAction(tr("Copy All Text"));
    keyboard::give_access_keys(&menu);
    // exec() waits for the choice and returns null when the menu is dismissed, which matches
    // neither action, so nothing is copied.
    const QAction* chosen = menu.exec(event->globalPos());
    if (chosen == selected) {
        copy_selected_text();
    } else if (chosen == all) {
        copy_all_text();
    }
}

}  // namespace sonabrel
