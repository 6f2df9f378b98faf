#pragma once

#include <QKeySequence>
#include <QString>

class QAccessibleInterface;
class QObject;

namespace sonabrel {

// The menus show their shortcuts inside the entries' texts, padded ("Open File         [CTRL + O]").
// Read aloud, that is the name followed by blanks and brackets; assistive technology gets the
// entry's name alone ("Open File") and the shortcut as the entry's shortcut ("Ctrl+O").

// The name of an entry whose text is `text`: without the access key's mark, the key hint and the
// blanks before it.
QString menu_entry_name(const QString& text);

// The shortcut a "[CTRL + O]" hint in `text` names; empty without one.
QKeySequence menu_entry_hint_shortcut(const QString& text);

// The interface factory of menu entries (an action in a menu or a menu bar), as
// QAccessible::installFactory takes one.
QAccessibleInterface* menu_entry_interface(const QString& class_name, QObject* object);

}  // namespace sonabrel
