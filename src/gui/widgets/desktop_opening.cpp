/*
 * Asks the desktop to open or start something and turns a refusal into an error box over the given
 * parent. Success is silent, and nothing is returned, so a caller cannot learn the outcome. The
 * functions keep no state of their own; both the desktop and the boxes are passed in.
 */
#include "gui/widgets/desktop_opening.h"

#include "core/util/translation.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/dialogs.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(DesktopOpeningText)

void open_folder_or_explain(Desktop& desktop, Dialogs& dialogs, QWidget* parent, const QString& folder) {
    const QString shown = QDir::toNativeSeparators(folder);
    // Checked first so that a failure further down can be put down to a missing opener rather than
    // a bad path. An empty path or a regular file also ends here; a link to a folder passes.
    if (!QFileInfo(folder).isDir()) {
        dialogs.show_error(parent, DesktopOpeningText::tr("Error"), DesktopOpeningText::tr("The folder does not exist:\n%1").arg(shown));
        return;
    }
    if (!desktop.open_folder(shown)) {
        dialogs.show_error(parent, DesktopOpeningText::tr("Error"),
                           DesktopOpeningText::tr("Could not open the folder:\n%1\n\nNo program to open folders was found. "
                              "Install xdg-utils and a file manager.")
                               .arg(shown));
    }
}

void open_web_page_or_explain(Desktop& desktop, Dialogs& dialogs, QWidget* parent, const QUrl& address) {
    if (desktop.open_url(address)) {
        return;
    }
    const QString text = address.toString();
    // Copied before the box is shown, because its text says so; the user's clipboard is replaced
    // only on failure.
    desktop.set_clipboard_text(text);
    dialogs.show_error(parent, DesktopOpeningText::tr("Error"),
                       DesktopOpeningText::tr("Could not open the web page:\n%1\n\nNo web browser was found. Install xdg-utils and "
                          "a web browser. The address has been copied to the clipboard.")
                           .arg(text));
}

void start_tool_or_explain(Desktop& desktop, Dialogs& dialogs, QWidget* parent, const QString& tool_name,
                           const QString& program, const QStringList& arguments,
                           const QString& working_folder) {
    // An empty program skips the start and goes straight to the message.
    if (!program.isEmpty() && desktop.start_detached(program, arguments, working_folder)) {
        return;
    }
    // The two-argument arg() fills both places in one pass, so a "%2" within the tool's name stays
    // as it is.
    const QString message =
        DesktopOpeningText::tr("Could not start %1:\n%2").arg(tool_name, program.isEmpty() ? DesktopOpeningText::tr("no path is set") : program);
    // A tool that will not start is a failure of the run: it belongs in the error log (and its
    // window) as well as in the box that tells the user at once.
    qWarning().noquote() << message;
    dialogs.show_error(parent, DesktopOpeningText::tr("Error"), message);
}

}  // namespace sonabrel
