/*
 * Shows error text in a read-only area that grows at its end, with a copy menu, a report button
 * and a force-close button. The constructor builds the widgets and inserts the first piece as it
 * stands; later pieces come through append_piece(), which trims them and decides whether a line
 * break goes in front before handing them to insert(). Both rely on line_start, which insert()
 * brings up to date after writing. The force-close button just emits a signal, so ending the
 * program is up to whoever is connected to it.
 */
#include "gui/shell/error_window.h"

#include "core/app/links.h"
#include "gui/codecs/hover_tip.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/theme.h"
#include "gui/widgets/window_placement.h"

#include <QGridLayout>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace sonabrel {

ErrorWindow::ErrorWindow(Desktop& services_desktop, const QString& first_piece, QWidget* parent)
    : QWidget(parent, Qt::Window), desktop(services_desktop) {
    // Closing deletes the window, so a pointer kept elsewhere has to be a guarded one such as
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("secondary_window"));
    setWindowTitle(tr("Traceback Error(s)"));
    keyboard::secondary_window_keys(this);
    // The input grab: the program's other windows take no input while this one is open.
    setWindowModality(Qt::ApplicationModal);
    setGeometry(centred_rect(QSize(600, 400)));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    for (int column = 0; column < 4; ++column) {
        grid->setColumnStretch(column, 1);
    }
    area = new QTextEdit(this);
    area->setObjectName(QLatin1String(theme::kTextArea));
    area->setReadOnly(true);
    area->setAcceptRichText(false);
    area->setLineWrapMode(QTextEdit::WidgetWidth);
    area->setAccessibleName(tr("Traceback Error(s)"));
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, this, &ErrorWindow::show_copy_menu);
    // The tip goes on the viewport, because in a scroll area that child, not the QTextEdit itself,
    // lies under the pointer over the text.
    new HoverTip(area->viewport(), tr("Right click to copy"), 1200);
    grid->addWidget(area, 0, 0, 1, 4);
    grid->setRowStretch(0, 1);

    force_close = new HoverButton(tr("Force Close Program"), this);
    report = new HoverButton(tr("Report Error"), this);
    grid->addWidget(force_close, 1, 0);
    grid->addWidget(report, 1, 3);
    connect(force_close, &QPushButton::clicked, this, &ErrorWindow::force_close_requested);
    connect(report, &QPushButton::clicked, this, [this] { desktop.open_url(QUrl(links::kReportIssue)); });

    // insert() needs the text area made above. An empty first piece leaves this true, and the next
    // piece then starts without a line break.
    line_start = true;
    insert(first_piece);
}

void ErrorWindow::insert(const QString& text) {
    // A separate cursor appends at the end wherever the user has clicked; read-only mode stops
    // user edits, not this one.
    QTextCursor cursor(area->document());
    cursor.movePosition(QTextCursor::End);
    // 2 pixels above each line, 3 between the wrapped parts of a line and 3 below.
    QTextBlockFormat spacing;
    spacing.setTopMargin(2);
    spacing.setBottomMargin(3);
    spacing.setLineHeight(3, QTextBlockFormat::LineDistanceHeight);
    // The last block exists already and gets its spacing here; blocks added in the loop receive it
    // on creation.
    cursor.mergeBlockFormat(spacing);
    // One block break is made per line break: "a\nb" gives two parts and one break, while "a\n"
    // gives "a" and an empty part, leaving an empty last block.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            cursor.insertBlock(spacing);
        }
        cursor.insertText(lines[i]);
    }
    line_start = text.isEmpty() ? line_start : text.endsWith(QLatin1Char('\n'));
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
}

void ErrorWindow::append_piece(const QString& piece) {
    const QString trimmed = piece.trimmed();
    QString addition;
    // After "first", the piece " second \n" is inserted as "\nsecond". A blank piece then becomes
    // "\n\n", which ends that line, adds an empty one and sets line_start, so "third" follows
    // without a further break.
    if (!line_start) {
        addition = QStringLiteral("\n");
    }
    addition += trimmed.isEmpty() ? QStringLiteral("\n") : trimmed;
    insert(addition);
}

QString ErrorWindow::text() const {
    return area->toPlainText();
}

void ErrorWindow::copy_to_clipboard() {
    desktop.set_clipboard_text(text().trimmed());
}

void ErrorWindow::show_copy_menu(const QPoint& at) {
    QMenu menu(this);
    menu.setAccessibleName(tr("Traceback Error(s)"));
    QAction* copy = menu.addAction(tr("Copy to clipboard"));
    connect(copy, &QAction::triggered, this, &ErrorWindow::copy_to_clipboard);
    keyboard::give_access_keys(&menu);
    menu.exec(area->mapToGlobal(at));
}

}  // namespace sonabrel
