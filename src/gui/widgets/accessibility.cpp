#include "gui/widgets/accessibility.h"

#include "gui/widgets/hover_button.h"
#include "gui/widgets/menu_entry_accessible.h"
#include "gui/widgets/option_menu.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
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

// What a button's text says aloud: "&&" is an "&", a single "&" only marks the shortcut letter, and
// a line break is a blank.
QString spoken_button_text(const QString& text) {
    QString spoken;
    spoken.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        spoken += text.at(i) == QLatin1Char('\n') ? QLatin1Char(' ') : text.at(i);
    }
    return spoken;
}

// A press through assistive technology. The toolkit's own is an animated click, released 100 ms
// later, which takes a second press within that time as the same one: presses that arrive bunched
// up behind a busy moment were lost. Each press here is one click, made from the event loop, so the
// request returns at once even when the click opens a dialog.
void click_later(QAbstractButton* button) {
    QMetaObject::invokeMethod(
        button, [button] { button->click(); }, Qt::QueuedConnection);
}

class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button, QAccessible::Role role = QAccessible::Button)
        : QAccessibleWidget(button, role) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const QString named = button()->accessibleName();
            return named.isEmpty() ? spoken_button_text(button()->text()) : named;
        }
        if (kind == QAccessible::Accelerator) {
            return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        if (button()->isCheckable()) {
            state.checkable = true;
            state.checked = button()->isChecked();
        }
        if (const auto* push = qobject_cast<const QPushButton*>(button())) {
            state.defaultButton = push->isDefault();
        }
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            if (button()->isEnabled()) {
                click_later(button());
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction()) {
            const QKeySequence key = QKeySequence::mnemonic(button()->text());
            return key.isEmpty() ? QStringList{} : QStringList{key.toString(QKeySequence::NativeText)};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

protected:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A button whose click opens a pop-up menu: the menu is its child, so it can be found from the
// window it belongs to, open or not.
class PopupButtonAccessible final : public ButtonAccessible {
public:
    explicit PopupButtonAccessible(HoverButton* button) : ButtonAccessible(button, QAccessible::ButtonMenu) {}

    int childCount() const override { return popup() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && popup() ? QAccessible::queryAccessibleInterface(popup()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && popup() && child->object() == popup() ? 0 : -1;
    }

    QAccessible::State state() const override {
        QAccessible::State state = ButtonAccessible::state();
        state.hasPopup = true;
        return state;
    }

    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& action) override {
        if ((action == pressAction() || action == showMenuAction()) && button()->isEnabled()) {
            click_later(button());
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QMenu* popup() const { return static_cast<HoverButton*>(widget())->popup(); }
};

// The toolkit tells assistive technology nothing when a window's title changes, while a window's
// accessible name is its title: the change is announced here.
class TitleAnnouncer final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange && watched->isWidgetType() &&
            QAccessible::isActive()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->accessibleName().isEmpty()) {
                QAccessibleEvent changed(widget, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&changed);
            }
        }
        return false;
    }
};

// The program's secondary windows are plain widgets made windows, which the toolkit exposes as a
// "client" area ("filler" to a screen reader): they are windows, or dialogs while they hold the
// input of the whole program.
class SecondaryWindowAccessible final : public QAccessibleWidget {
public:
    explicit SecondaryWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::Role role() const override {
        return widget()->windowModality() == Qt::ApplicationModal ? QAccessible::Dialog : QAccessible::Window;
    }
};

QAccessibleInterface* secondary_window(const QString& class_name, QObject* object) {
    if (!object->isWidgetType() || class_name != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    const Qt::WindowType type = widget->windowType();
    if (!widget->isWindow() || (type != Qt::Window && type != Qt::Dialog) ||
        qobject_cast<QMainWindow*>(widget) || qobject_cast<QDialog*>(widget) ||
        qobject_cast<QMenu*>(widget)) {
        return nullptr;
    }
    return new SecondaryWindowAccessible(widget);
}

QAccessibleInterface* program_controls(const QString& class_name, QObject* object) {
    if (QAccessibleInterface* window = secondary_window(class_name, object)) {
        return window;
    }
    if (QAccessibleInterface* entry = menu_entry_interface(class_name, object)) {
        return entry;
    }
    if (class_name == QLatin1String("sonabrel::OptionMenu")) {
        if (auto* menu = qobject_cast<OptionMenu*>(object)) {
            return new OptionMenuAccessible(menu);
        }
    }
    if (class_name == QLatin1String("sonabrel::HoverButton")) {
        // One without a menu is taken as the push button it is, below.
        auto* button = qobject_cast<HoverButton*>(object);
        if (button && button->popup()) {
            return new PopupButtonAccessible(button);
        }
    }
    if (class_name == QLatin1String("QPushButton")) {
        // A toolkit menu button keeps the toolkit's interface, which knows its menu.
        auto* button = qobject_cast<QPushButton*>(object);
        if (button && !button->menu()) {
            return new ButtonAccessible(button);
        }
    }
    return nullptr;
}

}  // namespace

void install_accessible_interfaces() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&program_controls); });
    // Once for each application object (a test may make a second one).
    static QPointer<TitleAnnouncer> announcer;
    if (!announcer && QCoreApplication::instance() != nullptr) {
        announcer = new TitleAnnouncer(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(announcer);
    }
}

}  // namespace sonabrel
