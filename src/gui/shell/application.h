#pragma once

#include <QApplication>

namespace sonabrel {

// The program's QApplication. An exception that escapes an event handler or a slot is caught where
// the event is delivered, reported to the error log and its window, and the program goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace sonabrel
