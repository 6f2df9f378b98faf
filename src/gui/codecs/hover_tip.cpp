#include "gui/codecs/hover_tip.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace sonabrel {

HoverTip::HoverTip(QWidget* widget, const QString& text, int delay_ms)
    : QObject(widget), target(widget), tip(text), delay(delay_ms), timer(new QTimer(this)) {
    setObjectName(QStringLiteral("hover_tip"));
    timer->setSingleShot(true);
    timer->setInterval(delay);
    connect(timer, &QTimer::timeout, this, &HoverTip::show_tip);
    widget->installEventFilter(this);
    // What the pointer shows, a screen reader reads: on the text area for its viewport.
    QWidget* described = widget;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
        area && area->viewport() == widget) {
        described = area;
    }
    described->setToolTip(text);
    if (described->accessibleDescription().isEmpty()) {
        described->setAccessibleDescription(text);
    }
}

bool HoverTip::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
            timer->start();
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::ContextMenu:
        case QEvent::Hide:
            timer->stop();
            QToolTip::hideText();
            break;
        case QEvent::ToolTip:
            return true;  // Qt's own tooltip timing is not ours
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void HoverTip::show_tip() {
    // Never over an open menu (the Volume box's right-click menu opens under the pointer).
    if (target && target->isVisible() && QApplication::activePopupWidget() == nullptr) {
        QToolTip::showText(QCursor::pos(), tip, target);
    }
}

}  // namespace sonabrel
