/*
 * Compares the text widgets show with the name and value the accessibility tree gives for them,
 * both at rest and at the moment of a change. unspoken_texts walks the tree below a window and
 * collects the mismatches; an Announcements object records each name or value change as it arrives
 * and judges it when asked. Both paths take the visible text from shown_text and compare it
 * through same_text. The walk's counter and the current listener are file-level variables, so the
 * code expects one walk and one live recorder at a time.
 */
#include "accessible_tree.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTextDocument>
#include <QWidget>

namespace sonabrel::test {

namespace {

int compared = 0;
// The update handler is a plain function without a context argument, so it finds its recorder
// through this pointer. It is null while nothing records.
Announcements* listening = nullptr;

// "&&" shows as "&", and a single "&" underlines the next letter instead of showing.
QString without_shortcut_marks(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping the mark and then appending whatever follows handles both cases: "Save &&
        // &Close" becomes "Save & Close". A lone "&" at the very end has nothing after it and is
        // kept.
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown += text.at(i);
    }
    return shown;
}

// A button that shows a picture or a single sign ("X") instead of words.
bool is_symbol(const QAbstractButton* button) {
    // The mark is removed before counting, so "&X" has size 1 and counts as a symbol. A button
    // with no text has size 0 and counts too.
    return without_shortcut_marks(button->text()).trimmed().size() <= 1;
}

// Line breaks and runs of blanks are not heard.
bool same_text(const QString& heard, const QString& shown) {
    return heard.simplified() == shown.simplified();
}

QString describe(const QWidget* widget, const QString& shown, const QString& name, const QString& value) {
    const QWidget* window = widget->window();
    return QStringLiteral("%1 \"%2\" in \"%3\" shows \"%4\", but its name is \"%5\" and its value \"%6\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
             window->windowTitle(), shown, name, value);
}

// A closed combo box's value as a screen reader on the bus finds it: the item marked in its list.
QString marked_in_list(QAccessibleInterface* menu) {
    QStringList marked;
    for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface* list = menu->child(i);
        if (list == nullptr || list->role() != QAccessible::List) {
            continue;
        }
        for (int row = 0; row < list->childCount(); ++row) {
            QAccessibleInterface* item = list->child(row);
            if (item != nullptr && item->state().selected) {
                marked << item->text(QAccessible::Name);
            }
        }
    }
    // Joining keeps extra marks visible: with "Red" and "Blue" both marked the result is "Red +
    // Blue", which does not equal the current text "Red". With no item marked it is empty.
    return marked.join(QStringLiteral(" + "));
}

void walk(QAccessibleInterface* node, QSet<QAccessibleInterface*>& seen, QStringList& found) {
    // The set makes each interface be visited once, so a node reachable by two routes is not
    // reported twice and a loop in the tree cannot recurse forever.
    if (node == nullptr || !node->isValid() || seen.contains(node)) {
        return;
    }
    seen.insert(node);
    if (auto* widget = qobject_cast<QWidget*>(node->object())) {
        if (!widget->isVisible()) {
            return;  // neither it nor what it holds is on screen
        }
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        // shown_text gives nothing for these buttons, so the comparison further down skips them.
        // Here the one demand is a name that is not blank.
        if (button != nullptr && is_symbol(button) && node->text(QAccessible::Name).trimmed().isEmpty()) {
            found << describe(widget, button->text(), QString(), node->text(QAccessible::Value));
        }
        const auto* menu = qobject_cast<const QComboBox*>(widget);
        if (menu != nullptr && !menu->isEditable() && menu->currentIndex() >= 0) {
            const QString marked = marked_in_list(node);
            if (marked != menu->currentText()) {
                found << QStringLiteral("%1 \"%2\" in \"%3\" shows \"%4\", but its list marks \"%5\"")
                             .arg(QString::fromLatin1(widget->metaObject()->className()),
                                  node->text(QAccessible::Name), widget->window()->windowTitle(),
                                  menu->currentText(), marked);
            }
        }
        // The text may be present but empty, as for a label with no text. Such a widget is still
        // counted and compared, and passes if its name or value is blank.
        if (const std::optional<QString> shown = shown_text(widget)) {
            ++compared;
            const QString name = node->text(QAccessible::Name);
            const QString value = node->text(QAccessible::Value);
            if (!same_text(name, *shown) && !same_text(value, *shown)) {
                found << describe(widget, *shown, name, value);
            }
        }
    }
    // Nodes without a widget behind them, such as list items, skip the checks above but are still
    // descended into.
    for (int i = 0; i < node->childCount(); ++i) {
        walk(node->child(i), seen, found);
    }
}

void record(QAccessibleEvent* event) {
    if (listening == nullptr || event->object() == nullptr) {
        return;
    }
    if (event->type() != QAccessible::NameChanged && event->type() != QAccessible::ValueChanged) {
        return;
    }
    // Read back at once, as a screen reader's bridge does on hearing the event.
    QAccessibleInterface* node = event->accessibleInterface();
    if (node == nullptr) {
        return;
    }
    Announcements::Heard heard;
    heard.object = event->object();
    heard.type = event->type();
    heard.name = node->text(QAccessible::Name);
    heard.value = node->text(QAccessible::Value);
    if (auto* widget = qobject_cast<QWidget*>(event->object())) {
        // Taken now because the widget may show something else, or be gone, by the time the record
        // is examined. For objects that are not widgets it stays unset, and wrong() passes over
        // them.
        heard.shown = shown_text(widget);
    }
    listening->heard.append(heard);
}

}  // namespace

bool switch_accessibility_on() {
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility* accessibility = platform != nullptr ? platform->accessibility() : nullptr;
    if (accessibility == nullptr) {
        return false;
    }
    accessibility->setActive(true);
    // Asks the toolkit for the resulting state, so true means accessibility really is active after
    // the call.
    return QAccessible::isActive();
}

std::optional<QString> shown_text(const QWidget* widget) {
    // Tested before the widget types, so a label or button that is itself a top-level window is
    // judged by its title.
    if (widget->isWindow()) {
        QString title = widget->windowTitle();
        // Qt uses "[*]" as the place for the modified sign: "notes[*]" shows as "notes*" when
        // modified and "notes" otherwise.
        return title.replace(QStringLiteral("[*]"),
                             widget->isWindowModified() ? QStringLiteral("*") : QString());
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty() && !label->pixmap().isNull()) {
            return std::nullopt;
        }
        const bool rich = label->textFormat() == Qt::RichText ||
                          (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich) {
            QTextDocument document;
            document.setHtml(label->text());
            return document.toPlainText();
        }
        // QLabel treats "&" as a shortcut mark only when it has a buddy; without one the sign is
        // shown as written.
        return label->buddy() != nullptr ? without_shortcut_marks(label->text()) : label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (is_symbol(button)) {
            return std::nullopt;  // a picture: its name says what it does instead
        }
        return without_shortcut_marks(button->text());
    }
    if (const auto* menu = qobject_cast<const QComboBox*>(widget)) {
        if (menu->isEditable()) {
            return menu->lineEdit()->text();
        }
        return menu->currentIndex() >= 0 ? menu->currentText() : menu->placeholderText();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
        if (frame->title().trimmed().isEmpty()) {
            return std::nullopt;
        }
        return without_shortcut_marks(frame->title()).trimmed();
    }
    return std::nullopt;
}

QStringList unspoken_texts(QWidget* window) {
    // Reset here and not in walk, which calls itself for every child and would lose the count.
    compared = 0;
    QStringList found;
    QSet<QAccessibleInterface*> seen;
    walk(QAccessible::queryAccessibleInterface(window), seen, found);
    return found;
}

int compared_in_last_walk() {
    return compared;
}

Announcements::Announcements() {
    listening = this;
    QAccessible::installUpdateHandler(&record);
}

Announcements::~Announcements() {
    QAccessible::installUpdateHandler(nullptr);
    listening = nullptr;
}

QStringList Announcements::said_about(const QObject* object) const {
    QStringList said;
    for (const Heard& one : heard) {
        if (one.object != object) {
            continue;
        }
        // The value is chosen only when it alone matches. A combo box named "Colour" with value
        // "Red" that shows "Red" gives "Red"; if both match, the name is used.
        if (one.shown && !same_text(one.name, *one.shown) && same_text(one.value, *one.shown)) {
            said << one.value;
        } else {
            said << one.name;
        }
    }
    return said;
}

QStringList Announcements::wrong() const {
    QStringList found;
    for (const Heard& one : heard) {
        auto* widget = qobject_cast<QWidget*>(one.object.data());
        // The guarded pointer turns null once the widget is destroyed, so its records drop out
        // here.
        if (widget == nullptr || !one.shown) {
            continue;
        }
        if (!same_text(one.name, *one.shown) && !same_text(one.value, *one.shown)) {
            found << describe(widget, *one.shown, one.name, one.value);
        }
    }
    return found;
}

}  // namespace sonabrel::test
