#pragma once

namespace sonabrel {

// Installs, once, the accessible interfaces of the program's own controls: option menus (name =
// label, value = current choice, the open list as child) and buttons that open a pop-up menu (the
// menu as child). Called by those controls themselves; calling it again does nothing.
void install_accessible_interfaces();

}  // namespace sonabrel
