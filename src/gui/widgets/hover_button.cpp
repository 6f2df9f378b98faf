#include "gui/widgets/hover_button.h"

#include "gui/widgets/accessibility.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>

namespace sonabrel {

HoverButton::HoverButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Its accessible name is its text, whatever it becomes; the interface that says so is installed
    // before the first look-up.
    install_accessible_interfaces();
    setProperty("hovered", false);
}

void HoverButton::set_status_text(QLabel* bar, const QString& text) {
    status_bar = bar;
    status_text = text;
    // The status bar's tip is also said by a screen reader and shown as a tooltip.
    setToolTip(text);
    if (accessibleDescription().isEmpty()) {
        setAccessibleDescription(text);
    }
}

void HoverButton::set_popup(QMenu* menu) {
    menu->setParent(this, menu->windowFlags());
    popup_menu = menu;
    // An interface made before the menu was set is a plain button's; drop it so the next look-up
    // makes the one that carries the menu.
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
