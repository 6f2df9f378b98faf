#include "gui/widgets/accessibility.h"

#include "gui/widgets/hover_button.h"
#include "gui/widgets/option_menu.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QMenu>
#include <mutex>

namespace sonabrel {

namespace {

// The toolkit names a read-only combo box after its current text on this platform, so a screen
// reader announced "224k" where the user needs "Bitrate". Here the name stays the label.
class OptionMenuAccessible final : public QAccessibleWidget {
public:
    explicit OptionMenuAccessible(OptionMenu* menu) : QAccessibleWidget(menu, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return menu()->accessibleName();
            case QAccessible::Value:
                return menu()->currentIndex() >= 0 ? menu()->currentText() : menu()->placeholderText();
            default:
                return QAccessibleWidget::text(kind);
        }
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(menu()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == menu()->view() ? 0 : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.hasPopup = true;
        state.expanded = menu()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            return;
        }
        if (menu()->view()->isVisible()) {
            menu()->hidePopup();
        } else {
            menu()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    OptionMenu* menu() const { return static_cast<OptionMenu*>(widget()); }
};

// A button whose click opens a pop-up menu: the menu is its child, so it can be found from the
// window it belongs to, open or not.
class PopupButtonAccessible final : public QAccessibleWidget {
public:
    explicit PopupButtonAccessible(HoverButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return button()->accessibleName().isEmpty() ? button()->text() : button()->accessibleName();
        }
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return button()->popup() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && button()->popup() ? QAccessible::queryAccessibleInterface(button()->popup()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && button()->popup() && child->object() == button()->popup() ? 0 : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& action) override {
        if ((action == pressAction() || action == showMenuAction()) && button()->isEnabled()) {
            button()->click();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    HoverButton* button() const { return static_cast<HoverButton*>(widget()); }
};

QAccessibleInterface* program_controls(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("sonabrel::OptionMenu")) {
        if (auto* menu = qobject_cast<OptionMenu*>(object)) {
            return new OptionMenuAccessible(menu);
        }
    }
    if (class_name == QLatin1String("sonabrel::HoverButton")) {
        // Plain buttons keep the toolkit's own button interface.
        auto* button = qobject_cast<HoverButton*>(object);
        if (button && button->popup()) {
            return new PopupButtonAccessible(button);
        }
    }
    return nullptr;
}

}  // namespace

void install_accessible_interfaces() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&program_controls); });
}

}  // namespace sonabrel
