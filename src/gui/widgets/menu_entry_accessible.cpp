/*
 * Presents the entries of menus and menu bars to assistive technology, with a name free of marks
 * and padding and a shortcut taken from the action or its text. The factory menu_entry_interface()
 * wraps a QAction that stands in a menu or bar. The wrapper stores only a guarded pointer to it
 * and asks the action and its present owner on each call, so a changed text or state shows at
 * once. Name and hinted shortcut are cut from the action's text by two free functions, which both
 * find the key hint through hint_start().
 */
#include "gui/widgets/menu_entry_accessible.h"

#include "gui/widgets/keyboard_access.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWidget>

namespace sonabrel {

namespace {

// The index of the last `[` if a `]` follows it, else -1: "Open [F4]" gives 5, "Open [F4" gives
// -1. Brackets earlier in the text are not looked at.
qsizetype hint_start(const QString& text) {
    const qsizetype open = text.lastIndexOf(QLatin1Char('['));
    return open >= 0 && text.indexOf(QLatin1Char(']'), open) > open ? open : -1;
}

// An action in a menu or a menu bar. It stands where the toolkit's own entry would, with its name
// and shortcut read from the text as the menus show it.
class MenuEntryAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit MenuEntryAccessible(QAction* entry) : action(entry) {}

    // Turns false once the action is deleted, which empties the QPointer, or once it stands in no
    // menu or bar.
    bool isValid() const override { return action && owner() != nullptr; }
    QObject* object() const override { return action; }
    QWindow* window() const override {
        QAccessibleInterface* parent_interface = parent();
        return parent_interface ? parent_interface->window() : nullptr;
    }

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner()); }
    QAccessibleInterface* child(int index) const override {
        // A submenu is the entry's single child, at index 0; childCount() and indexOfChild() must
        // keep to the same rule.
        return index == 0 && action && action->menu() ? QAccessible::queryAccessibleInterface(action->menu())
                                                      : nullptr;
    }
    int childCount() const override { return action && action->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && action && action->menu() && child->object() == action->menu() ? 0 : -1;
    }

    QString text(QAccessible::Text kind) const override {
        if (!action) {
            return {};
        }
        switch (kind) {
            case QAccessible::Name:
                return menu_entry_name(action->text());
            case QAccessible::Accelerator:
                return shortcut().toString(QKeySequence::NativeText);
            case QAccessible::Description:
                // A tooltip equal to the name would be read out twice, so only a differing one is
                // given.
                return action->toolTip() != menu_entry_name(action->text()) ? action->toolTip() : QString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        QWidget* widget = owner();
        QRect local;
        if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            local = bar->actionGeometry(action);
        } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
            local = menu->actionGeometry(action);
        }
        // actionGeometry() answers in the owner's coordinates, while accessibility wants the
        // screen's. Without an owner `local` stays invalid, so a null `widget` is not used here.
        return local.isValid() ? QRect(widget->mapToGlobal(local.topLeft()), local.size()) : QRect();
    }

    QAccessible::Role role() const override {
        return action && action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        QWidget* widget = owner();
        if (!action || !widget) {
            state.invalid = true;
            return state;
        }
        state.invisible = widget->isHidden() || !action->isVisible();
        // A separator counts as disabled and, through the next line, as not focusable.
        state.disabled = action->isSeparator() || !action->isEnabled();
        state.focusable = !state.disabled;
        QAction* active = nullptr;
        if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            active = bar->activeAction();
        } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
            active = menu->activeAction();
        }
        state.focused = active == action;
        state.hotTracked = widget->style()->styleHint(QStyle::SH_Menu_MouseTracking);
        state.checkable = action->isCheckable();
        state.checked = action->isChecked();
        state.hasPopup = action->menu() != nullptr;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The accessibility layer reaches actionNames() and doAction() through this cast; without
        // it the entry could be read but not operated.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (!action || action->isSeparator() || !action->isEnabled()) {
            return {};
        }
        // An entry with a submenu offers to show it, another one to be pressed; doAction() makes
        // the same split.
        return action->menu() ? QStringList{showMenuAction()} : QStringList{pressAction()};
    }
    void doAction(const QString& name) override {
        if (!action || !action->isEnabled()) {
            return;
        }
        if (name == pressAction() && !action->menu()) {
            action->trigger();
            return;
        }
        if (name == showMenuAction() && action->menu()) {
            // Asking again while the submenu is open closes it. Otherwise the entry is made active
            // in its bar or menu, which opens the submenu in its usual place.
            if (action->menu()->isVisible()) {
                action->menu()->hide();
            } else if (auto* bar = qobject_cast<QMenuBar*>(owner())) {
                bar->setActiveAction(action);
            } else if (auto* menu = qobject_cast<QMenu*>(owner())) {
                menu->setActiveAction(action);
            }
        }
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        const QKeySequence key = shortcut();
        return name == pressAction() && !key.isEmpty() ? QStringList{key.toString(QKeySequence::NativeText)}
                                                       : QStringList{};
    }

private:
    // The menu or bar the entry stands in: the one open now, else the first.
    QWidget* owner() const {
        if (!action) {
            return nullptr;
        }
        QWidget* first = nullptr;
        for (QObject* holder : action->associatedObjects()) {
            auto* widget = qobject_cast<QWidget*>(holder);
            // An action can be held by other widgets too, such as a tool bar; these are passed
            // over. So is a holder that is no widget, since casting a null pointer gives null
            // again.
            if (!qobject_cast<QMenu*>(widget) && !qobject_cast<QMenuBar*>(widget)) {
                continue;
            }
            if (widget->isVisible()) {
                return widget;
            }
            if (first == nullptr) {
                first = widget;
            }
        }
        return first;
    }

    // The action's own shortcut wins, then the hint in its text, then its access key. With no
    // shortcut set, "&Open [CTRL + O]" gives Ctrl+O and a plain "&Open" gives Alt+O.
    QKeySequence shortcut() const {
        if (!action->shortcut().isEmpty()) {
            return action->shortcut();
        }
        const QKeySequence hinted = menu_entry_hint_shortcut(action->text());
        return hinted.isEmpty() ? QKeySequence::mnemonic(action->text()) : hinted;
    }

    QPointer<QAction> action;
};

}  // namespace

QString menu_entry_name(const QString& text) {
    // The mark goes first, so that the hint's index below fits the text being cut: "&Open File
    // [CTRL + O]" becomes "Open File   [CTRL + O]", is cut at the bracket and trimmed to "Open
    // File".
    QString name = keyboard::shown_text(text);
    // A tab parts a text from the shortcut the menu shows beside it.
    name = name.section(QLatin1Char('\t'), 0, 0);
    // A hint at index 0 is kept, as cutting there would leave no name at all.
    if (const qsizetype hint = hint_start(name); hint > 0) {
        name.truncate(hint);
    }
    return name.trimmed();
}

QKeySequence menu_entry_hint_shortcut(const QString& text) {
    const qsizetype open = hint_start(text);
    if (open < 0) {
        return {};
    }
    // The text between the brackets: for "Open [F4]" they are at 5 and 8, so 8 - 5 - 1 = 2
    // characters are taken.
    const QString inside = text.mid(open + 1, text.indexOf(QLatin1Char(']'), open) - open - 1);
    QStringList keys;
    for (QString key : inside.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        key = key.trimmed();
        // Only blanks between two plus signs name no key, so the whole hint is dropped rather than
        // read in part.
        if (key.isEmpty()) {
            return {};
        }
        // "CTRL" as the portable form spells it: "Ctrl"; single letters and "F4" stay.
        keys << (key.size() > 1 && !key.at(1).isDigit() ? key.left(1).toUpper() + key.mid(1).toLower() : key);
    }
    const QKeySequence sequence =
        QKeySequence::fromString(keys.join(QLatin1Char('+')), QKeySequence::PortableText);
    // Brackets may hold ordinary words or several key strokes. Only a single stroke with a known
    // key counts; the count is tested first because an empty sequence has no element 0.
    return sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown ? sequence : QKeySequence();
}

QAccessibleInterface* menu_entry_interface(const QString& class_name, QObject* object) {
    // Qt offers an object under its own class name and then those of its base classes, so a
    // subclass of QAction arrives here as well. Null leaves the object to other factories.
    if (class_name != QLatin1String("QAction")) {
        return nullptr;
    }
    auto* action = qobject_cast<QAction*>(object);
    if (action == nullptr) {
        return nullptr;
    }
    // An action outside menus and bars gets no wrapper, since it would have no owner to take its
    // place and state from.
    for (QObject* holder : action->associatedObjects()) {
        if (qobject_cast<QMenu*>(holder) || qobject_cast<QMenuBar*>(holder)) {
            return new MenuEntryAccessible(action);
        }
    }
    return nullptr;
}

}  // namespace sonabrel
