#include "gui/widgets/qt_desktop.h"

#include "core/logging/error_reporting.h"
#include "gui/widgets/desktop_notifications.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>

namespace sonabrel {

bool QtDesktop::open_url(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool QtDesktop::open_folder(const QString& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool QtDesktop::start_detached(const QString& program, const QStringList& arguments,
                               const QString& working_folder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(working_folder);
    // A tool's own chatter goes to the terminal the program was started from, not into this run's
    // error log (whose window would open on every line mpv prints).
    const QString terminal = original_error_stream_path();
    if (!terminal.isEmpty()) {
        process.setStandardErrorFile(terminal, QIODevice::Append);
    }
    return process.startDetached();
}

void QtDesktop::set_clipboard_text(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString QtDesktop::clipboard_text() const {
    return QGuiApplication::clipboard()->text();
}

void QtDesktop::notify(const QString& summary, const QString& body) {
    // Whether a service showed it is of no consequence to the program.
    send_desktop_notification(summary, body);
}

}  // namespace sonabrel
