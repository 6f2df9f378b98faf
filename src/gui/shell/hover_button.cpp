/*
 * A push button that turns the pointer's entering and leaving into a style property, an optional
 * status text and a signal, by way of set_hovered().
 */
#include "gui/shell/hover_button.h"

#include <QEnterEvent>
#include <QLabel>
#include <QStyle>

namespace sonabrel {

HoverButton::HoverButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // A label broken over two lines gets a one-line name: "Display\nCommand" becomes "Display
    // Command".
    setAccessibleName(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    setProperty("hovered", false);
}

void HoverButton::set_status_text(QLabel* bar, const QString& text) {
    status_bar = bar;
    status_text = text;
}

void HoverButton::enterEvent(QEnterEvent* event) {
    set_hovered(true);
    QPushButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent* event) {
    set_hovered(false);
    QPushButton::leaveEvent(event);
}

void HoverButton::set_hovered(bool inside) {
    hovered = inside;
    setProperty("hovered", inside);
    // Qt does not reapply style sheet rules when a dynamic property changes, so the style is
    // removed and applied again.
    style()->unpolish(this);
    style()->polish(this);
    if (status_bar) {
        status_bar->setText(inside ? status_text : QString());
    }
    emit hover_changed(inside);
}

}  // namespace sonabrel
