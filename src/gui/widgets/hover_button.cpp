#include "gui/widgets/hover_button.h"

#include "gui/widgets/accessibility.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>

namespace sonabrel {

HoverButton::HoverButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setAccessibleName(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    setProperty("hovered", false);
}

void HoverButton::set_status_text(QLabel* bar, const QString& text) {
    status_bar = bar;
    status_text = text;
}

void HoverButton::set_popup(QMenu* menu) {
    install_accessible_interfaces();
    menu->setParent(this, menu->windowFlags());
    popup_menu = menu;
    // The toolkit made the button's accessible interface when the button was named, as a plain
    // button; drop it so the next look-up makes the one that carries the menu.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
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
    style()->unpolish(this);
    style()->polish(this);
    if (status_bar) {
        status_bar->setText(inside ? status_text : QString());
    }
    emit hover_changed(inside);
}

}  // namespace sonabrel
