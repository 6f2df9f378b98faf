/*
 * Keeps a list of guarded pointers whose entries turn null when a window is destroyed. Adding,
 * querying and the bulk operations prune those nulls first, so the list holds each living window
 * once.
 */
#include "gui/shell/secondary_windows.h"

namespace sonabrel {

void SecondaryWindows::add(QWidget* window) {
    prune();
    for (const QPointer<QWidget>& known : windows) {
        if (known == window) {
            return;
        }
    }
    windows.append(window);
}

void SecondaryWindows::prune() const {
    windows.removeIf([](const QPointer<QWidget>& window) { return window.isNull(); });
}

bool SecondaryWindows::any_exist() const {
    prune();
    return !windows.isEmpty();
}

QList<QWidget*> SecondaryWindows::all() const {
    prune();
    QList<QWidget*> result;
    for (const QPointer<QWidget>& window : windows) {
        result.append(window.data());
    }
    return result;
}

void SecondaryWindows::hide_all() {
    // all() returns a separate list, so this loop does not iterate the member list itself.
    for (QWidget* window : all()) {
        window->hide();
    }
}

void SecondaryWindows::show_all() {
    for (QWidget* window : all()) {
        window->show();
    }
}

void SecondaryWindows::destroy_all() {
    for (QWidget* window : all()) {
        window->hide();
        delete window;
    }
    prune();
}

}  // namespace sonabrel
