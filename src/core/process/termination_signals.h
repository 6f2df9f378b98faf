#pragma once

#include <QObject>

class QSocketNotifier;

namespace sonabrel {

// Turns SIGTERM, SIGHUP (the session ends) and SIGINT into a Qt signal on the thread that owns the
// object, so that the program can end its jobs' processes and settle their outputs before it goes.
// The handler itself only writes the signal's number into a pipe (the self-pipe pattern: the one
// thing a signal handler may safely do); the rest runs in the event loop.
//
// One object a process; destroying it gives the three signals their default action again.
// Fatal signals (SIGSEGV, SIGABRT, ...) are the crash reporter's, not this object's.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or a handler could not be set up.
    bool installed() const { return notifier != nullptr; }

signals:
    void received(int signal_number);

private:
    void read_pipe();

    QSocketNotifier* notifier = nullptr;
};

}  // namespace sonabrel
