/*
 * Hands each desktop request straight to Qt and returns its result; the three launching calls
 * report through their bool whether the request was accepted.
 */
#include "gui/shell/qt_desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>

namespace sonabrel {

bool QtDesktop::open_url(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool QtDesktop::open_folder(const QString& folder) {
    // fromLocalFile keeps characters such as # as part of the path, where parsing it as URL text
    // would start a fragment.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool QtDesktop::start_detached(const QString& program, const QStringList& arguments,
                               const QString& working_folder) {
    return QProcess::startDetached(program, arguments, working_folder);
}

void QtDesktop::set_clipboard_text(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString QtDesktop::clipboard_text() const {
    return QGuiApplication::clipboard()->text();
}

}  // namespace sonabrel
