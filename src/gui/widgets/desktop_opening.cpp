#include "gui/widgets/desktop_opening.h"

#include "core/util/translation.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT("DesktopOpening")

void open_folder_or_explain(Desktop& desktop, Dialogs& dialogs, QWidget* parent, const QString& folder) {
    const QString shown = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir()) {
        dialogs.show_error(parent, tr("Error"), tr("The folder does not exist:\n%1").arg(shown));
        return;
    }
    if (!desktop.open_folder(shown)) {
        dialogs.show_error(parent, tr("Error"),
                           tr("Could not open the folder:\n%1\n\nNo program to open folders was found. "
                              "Install xdg-utils and a file manager.")
                               .arg(shown));
    }
}

void open_web_page_or_explain(Desktop& desktop, Dialogs& dialogs, QWidget* parent, const QUrl& address) {
    if (desktop.open_url(address)) {
        return;
    }
    const QString text = address.toString();
    desktop.set_clipboard_text(text);
    dialogs.show_error(parent, tr("Error"),
                       tr("Could not open the web page:\n%1\n\nNo web browser was found. Install xdg-utils and "
                          "a web browser. The address has been copied to the clipboard.")
                           .arg(text));
}

}  // namespace sonabrel
