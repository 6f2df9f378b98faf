#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace sonabrel {

// The program's secondary windows (children of the main window), hidden ones included. Windows
// register themselves when they are built; a destroyed window drops out by itself.
class SecondaryWindows {
public:
    void add(QWidget* window);
    bool any_exist() const;
    QList<QWidget*> all() const;

    void hide_all();     // hide_all_toplevels
    void show_all();     // open_all_toplevels
    void destroy_all();  // Reset GUI: hidden ones included

private:
    void prune() const;
    mutable QList<QPointer<QWidget>> windows;
};

}  // namespace sonabrel
