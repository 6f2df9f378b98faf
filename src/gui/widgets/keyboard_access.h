#pragma once

#include <QString>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace sonabrel::keyboard {

// Escape asks `window` to close as its close box does: its close handler decides, questions included.
void close_on_escape(QWidget* window);

// Shift+F10 in `window` opens the context menu of the widget that has the focus, as a right click on
// it does (the desktop's Menu key already does so).
void context_menu_on_shift_f10(QWidget* window);

// What every secondary window takes from the keyboard: both of the above.
void secondary_window_keys(QWidget* window);

// Opens the context menu of `widget` as the keyboard asks for it: at its current item or text
// cursor, or at its middle.
void open_context_menu(QWidget* widget);

// The Delete key in `list` runs `action` (its window's Delete Selected).
void delete_key(QAbstractItemView* list, const std::function<void()>& action);

// Underlined letters for the entries of a menu (and of its submenus), or for the menus of a menu
// bar. An entry keeps its text; only the mark goes in, before the first letter of one of its words
// that no other entry of that menu has taken (before a "[CTRL + O]" hint where it can), else before
// any free letter. A literal "&" in a text stays one. Entries that carry a mark keep it.
void give_access_keys(QWidget* menu);

// An entry's text as it is shown: without the mark of its access key ("&&" is one "&").
QString shown_text(const QString& text);

// The letter the mark stands before, or a null character when the text has none.
QChar access_key(const QString& text);

}  // namespace sonabrel::keyboard
