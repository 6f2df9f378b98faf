/*
 * Shows a given command as read-only text in a window of its own, wrapped to the width and
 * scrolled to its end.
 */
#include "gui/shell/auto_encode_command_window.h"

#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/theme.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace sonabrel {

AutoEncodeCommandWindow::AutoEncodeCommandWindow(const QString& command, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("secondary_window"));
    // Closing destroys the window, so a pointer kept to it dangles afterwards unless it is a
    // guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Auto Encode Command"));
    keyboard::secondary_window_keys(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    text_area = new QPlainTextEdit(this);
    text_area->setObjectName(QLatin1String(theme::kTextArea));
    text_area->setAccessibleName(tr("Auto Encode Command"));
    text_area->setPlainText(command);
    text_area->setReadOnly(true);
    text_area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // 60 characters by 7 lines, plus the 8-pixel border on each side.
    const QFontMetrics metrics(text_area->font());
    // With digits 8 pixels wide and lines of 16, this gives 480 + 22 = 502 by 112 + 22 = 134. It
    // is a minimum, so the window can still be enlarged.
    text_area->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * 60 + 16 + 6,
                              metrics.lineSpacing() * 7 + 16 + 6);
    layout->addWidget(text_area);
    text_area->verticalScrollBar()->setValue(text_area->verticalScrollBar()->maximum());
    text_area->moveCursor(QTextCursor::End);
}

QString AutoEncodeCommandWindow::text() const {
    return text_area->toPlainText();
}

}  // namespace sonabrel
