#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace sonabrel {

class Desktop;
class Dialogs;

// Opens a folder in the file browser. A missing folder, or a desktop without a program that opens
// folders, is told in an error box instead of nothing happening.
void open_folder_or_explain(Desktop& desktop, Dialogs& dialogs, QWidget* parent, const QString& folder);

// Opens a web page in the default browser. When no browser can be started the user is told so, and
// the address is put on the clipboard to be opened by hand.
void open_web_page_or_explain(Desktop& desktop, Dialogs& dialogs, QWidget* parent, const QUrl& address);

// Starts a tool (MediaInfo GUI, mpv) on its own, without waiting for it. When it cannot be started
// (no path set, not a program) the failure is written to the run's error log and told in a box.
void start_tool_or_explain(Desktop& desktop, Dialogs& dialogs, QWidget* parent, const QString& tool_name,
                           const QString& program, const QStringList& arguments,
                           const QString& working_folder);

}  // namespace sonabrel
