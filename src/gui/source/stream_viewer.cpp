/*
 * Shows the audio streams of a file as text in a fixed-size window and copies that text to the
 * clipboard. The host keeps a guarded pointer to one viewer: a request builds, fills and shows it,
 * or just refills it while it exists. Closing the viewer saves its position and then destroys it,
 * which nulls the host's pointer, so the next request builds a new one.
 */
#include "gui/source/stream_viewer.h"

#include "core/source/media_probe.h"
#include "core/source/stream_blocks.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/theme.h"
#include "gui/widgets/window_placement.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QMenu>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtMath>

namespace sonabrel {

namespace {

// Both placing the window and saving its position use this key, so the two calls must keep passing
// the same string.
const QString kViewerFlag = QStringLiteral("audio window - view streams");

const char* const kViewerStyle = R"(
QWidget#stream_viewer { background: #434547; }
QGroupBox#audio_streams { background: #434547; border: 3px groove #5f6163; margin-top: 12px; }
QGroupBox#audio_streams::title { subcontrol-origin: margin; subcontrol-position: top center; color: #3498db; }
QTextEdit { background: black; color: #CFD2D1; border: 8px solid black; }
)";

// Line spacing of the viewer: 2 pixels above each line, 3 between wrapped parts, 3 below.
void space_lines(QTextEdit* area) {
    QTextBlockFormat format;
    format.setTopMargin(2);
    format.setBottomMargin(3);
    format.setLineHeight(3, QTextBlockFormat::LineDistanceHeight);
    // A separate cursor on the document does the selecting, so the area's own cursor and selection
    // stay as they are. Merging changes only the three properties set above.
    QTextCursor cursor(area->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
}

}  // namespace

StreamViewer::StreamViewer(SettingsService& settings, Desktop& desktop, const MediaProbe& probe,
                           QWidget* main_window)
    : QWidget(main_window, Qt::Window), settings(settings), desktop(desktop), probe(probe) {
    // Closing deletes the object, so a viewer must be created with new, as the host does.
    setAttribute(Qt::WA_DeleteOnClose);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Selected by name: a type selector would need the namespace spelled the style sheet's way.
    setObjectName(QStringLiteral("stream_viewer"));
    setWindowTitle(tr("Audio Streams"));
    keyboard::secondary_window_keys(this);
    theme::window_sheet(this, QString::fromLatin1(kViewerStyle));

    auto* frame = new QGroupBox(tr(" Audio Streams "), this);
    frame->setObjectName(QStringLiteral("audio_streams"));
    frame->setFont(theme::title_font());
    frame->setAlignment(Qt::AlignHCenter);
    frame->setAccessibleName(frame->title().trimmed());

    area = new QTextEdit(frame);
    area->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    area->setReadOnly(true);
    area->setLineWrapMode(QTextEdit::WidgetWidth);
    area->setAccessibleName(tr("Audio Streams"));
    area->setContextMenuPolicy(Qt::NoContextMenu);
    // 80 characters by 25 lines, plus the document margin, the border and the scroll bar.
    const QFontMetricsF metrics(area->font());
    // The 8 repeats the border width of QTextEdit in kViewerStyle, once for each side; change both
    // together.
    const qreal margins = 2 * area->document()->documentMargin() + 2 * 8;
    const int scroll_bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    // With a digit width of 8, a document margin of 4 and a scroll bar of 16, the width is 640 +
    // 24 + 16 + 4 = 684. The 5 added to the line height is the top and bottom margin from
    // space_lines: a line spacing of 17 gives 22 * 25 + 24 = 574.
    area->setFixedSize(qCeil(metrics.horizontalAdvance(QLatin1Char('0')) * 80 + margins) + scroll_bar + 4,
                       qCeil((metrics.lineSpacing() + 5) * 25 + margins));
    // Mouse and context menu events over the text arrive at the viewport, not at the QTextEdit, so
    // the filter has to sit there.
    area->viewport()->installEventFilter(this);

    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(area);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->setSizeConstraint(QLayout::SetFixedSize);  // not resizable

    menu = new QMenu(this);
    menu->addAction(tr("Copy Selected Text"), this, &StreamViewer::copy_selected_text);
    menu->addAction(tr("Copy All Text"), this, &StreamViewer::copy_all_text);
    keyboard::give_access_keys(menu);

    tooltip_timer = new QTimer(this);
    tooltip_timer->setSingleShot(true);
    tooltip_timer->setInterval(1200);
    connect(tooltip_timer, &QTimer::timeout, this,
            [this] { QToolTip::showText(QCursor::pos(), tr("Right click to copy"), area); });

    place_window(this, settings, kViewerFlag, std::nullopt);
}

// Setting the text rebuilds the document's blocks without the spacing, so space_lines has to run
// after it on every fill.
void StreamViewer::fill(const QString& path) {
    area->setPlainText(stream_blocks_text(probe.probe(path)));
    space_lines(area);
}

QString StreamViewer::text() const {
    return area->toPlainText();
}

void StreamViewer::copy_selected_text() {
    // What the text area's own copy would take: nothing when nothing is selected.
    QString selected = area->textCursor().selectedText();
    if (selected.isEmpty()) {
        return;
    }
    // QTextCursor::selectedText separates paragraphs with U+2029 instead of a newline, which other
    // programs would not show as a line break. copy_all_text needs no such step, because
    // toPlainText already returns newlines.
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    desktop.set_clipboard_text(selected);
}

void StreamViewer::copy_all_text() {
    desktop.set_clipboard_text(text());
}

void StreamViewer::show_context_menu(const QPoint& global_position) {
    menu->popup(global_position);
}

void StreamViewer::closeEvent(QCloseEvent* event) {
    // The position has to be read here, while the window still exists; accepting the event then
    // lets WA_DeleteOnClose destroy it.
    save_window_position(settings, this, kViewerFlag);
    event->accept();
}

void StreamViewer::contextMenuEvent(QContextMenuEvent* event) {
    show_context_menu(event->globalPos());
}

bool StreamViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area->viewport()) {
        switch (event->type()) {
            case QEvent::Enter:
                // Entering starts the 1200 ms wait for the hint. Leaving or clicking before it
                // ends cancels the hint, and afterwards hides it.
                tooltip_timer->start();
                break;
            case QEvent::Leave:
            case QEvent::MouseButtonPress:
                tooltip_timer->stop();
                QToolTip::hideText();
                break;
            case QEvent::ContextMenu:
                show_context_menu(static_cast<QContextMenuEvent*>(event)->globalPos());
                // Returning true ends the event here, so the text area does not handle the same
                // click as well.
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

StreamViewerHost::StreamViewerHost(SettingsService& settings, Desktop& desktop, const MediaProbe& probe,
                                   QWidget* main_window)
    : settings(settings), desktop(desktop), probe(probe), main_window(main_window) {}

void StreamViewerHost::show_streams_mediainfo_function(const QString& path) {
    if (!viewer) {
        viewer = new StreamViewer(settings, desktop, probe, main_window);
        viewer->fill(path);
        viewer->show();
        return;
    }
    viewer->fill(path);
}

void StreamViewerHost::exit_stream_window() {
    if (viewer) {
        // Going through close() runs closeEvent, which stores the position; deleting the viewer
        // directly would lose it.
        viewer->close();
    }
}

}  // namespace sonabrel
