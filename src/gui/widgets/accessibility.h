#pragma once

namespace sonabrel {

// What assistive technology hears is what the screen shows. The rules every window follows:
// - A window's accessible name is its title: a window is never given a name of its own (a fixed name
//   goes stale when the title changes), and each change of title is announced.
// - A label's accessible name is its own text (the toolkit's default, announced when it changes); what
//   says where it stands (its frame's title, "Status") is its accessible description.
// - A button's name is its text; a button showing a sign ("X") instead of words is named for what it
//   does. A combo box's name is its label and its value the text it shows, set by the user or not.
//
// - A secondary window is a window (a dialog while it holds the whole program's input), not a plain
//   area; a menu entry's name is its text without the "[CTRL + O]" hint, whose key is its shortcut.
//
// Installs, once, what carries those rules out: the accessible interfaces of secondary windows, of
// menu entries, of push buttons (a press
// through assistive technology clicks once, after the request has returned), of option menus (name =
// label, value = current choice, the open list as child) and of buttons that open a pop-up menu (the
// menu as child), and the announcement of window title changes. The program calls it at start;
// the program's own controls call it too, so windows made without the program's start (tests) have
// it; calling it again does nothing.
void install_accessible_interfaces();

}  // namespace sonabrel
