/*
 * Keeps at most one error window for the logger's pieces: a piece rings the bell and then goes to
 * the open window or opens a new one. The window deletes itself on close, which clears the guarded
 * pointer, so a later piece starts afresh.
 */
#include "gui/shell/error_windows.h"

#include "core/logging/error_logger.h"
#include "gui/shell/error_window.h"

#include <QApplication>

namespace sonabrel {

ErrorWindows::ErrorWindows(ErrorLogger& logger, Desktop& services_desktop, QObject* parent)
    : QObject(parent), desktop(services_desktop) {
    connect(&logger, &ErrorLogger::piece_written, this, &ErrorWindows::show_piece);
}

ErrorWindows::~ErrorWindows() {
    // The window has no parent to delete it; if it is gone already, the pointer is null and this
    // does nothing.
    delete current;
}

ErrorWindow* ErrorWindows::window() const {
    return current;
}

void ErrorWindows::show_piece(const QString& piece) {
    QApplication::beep();
    if (current) {
        current->append_piece(piece);
        return;
    }
    current = new ErrorWindow(desktop, piece);
    connect(current, &ErrorWindow::force_close_requested, this, &ErrorWindows::force_close_requested);
    current->show();
    current->raise();
    current->activateWindow();
}

}  // namespace sonabrel
