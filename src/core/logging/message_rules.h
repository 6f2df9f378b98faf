#pragma once

#include <QString>
#include <QtGlobal>

namespace sonabrel {

// Where a Qt message goes. Debug and info messages stay on the terminal; warnings and worse are
// recorded in the error log; critical and fatal messages and the program's own warnings also open
// the error window. Qt's own warnings (the platform plug-in, fonts, a style sheet it could not
// read) are library chatter and never pop a window.
enum class MessageRoute { TerminalOnly, LogOnly, Window };

MessageRoute route_for(QtMsgType type, const char* category);

// The message as the error log holds it: "Warning: text" or "Warning (qt.qpa.fonts): text", with
// one line break at the end.
QString format_message(QtMsgType type, const char* category, const QString& text);

// Whether a line that a library wrote straight to the error stream is harmless chatter of the
// display stack (fontconfig, Mesa, GLib/GTK themes), recorded but not shown.
bool is_library_chatter(const QString& line);

}  // namespace sonabrel
