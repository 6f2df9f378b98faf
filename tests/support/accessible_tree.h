#pragma once

// The windows as a screen reader meets them: the toolkit's accessibility switched on as a screen
// reader's presence switches it on, the tree walked from a window, and the announcements of changes
// recorded with what the tree said at the moment each was made.
#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace sonabrel::test {

// Turns accessibility on for this process (the offscreen platform has no bus to ask). Returns false
// where the platform has no accessibility at all.
bool switch_accessibility_on();

// What the screen shows on a widget a screen reader speaks for: a window's title, a label's text, a
// button's or frame's text (without its shortcut mark), a combo box's current text or, with nothing
// chosen, its placeholder. Nothing for other widgets, nor for a button that shows a single sign or a
// picture instead of words (the walk asks only that it has a name).
std::optional<QString> shown_text(const QWidget* widget);

// Walks the accessible tree of `window` and gives one line for each label, button, combo box, frame
// and window on screen whose accessible name and value both differ from the text it shows, and for
// each combo box whose list does not have the shown choice, and only it, marked (where a screen
// reader on the bus reads a closed menu's value).
QStringList unspoken_texts(QWidget* window);
// How many widgets the last walk compared (a walk that compared nothing proves nothing).
int compared_in_last_walk();

// Records the name and value changes announced while it lives, each with the accessible name and
// value read at that moment and the text the widget showed then.
class Announcements {
public:
    struct Heard {
        QPointer<QObject> object;
        QAccessible::Event type = QAccessible::NameChanged;
        QString name;
        QString value;
        std::optional<QString> shown;
    };

    Announcements();
    ~Announcements();
    Announcements(const Announcements&) = delete;
    Announcements& operator=(const Announcements&) = delete;

    // What was said about `object` (its name or value, whichever matched what it showed; the name
    // where neither did), in order.
    QStringList said_about(const QObject* object) const;
    // Announcements whose name and value both differed from what the widget showed then.
    QStringList wrong() const;
    void clear() { heard.clear(); }

    QList<Heard> heard;
};

}  // namespace sonabrel::test
