#pragma once

#include <QTimer>
#include <functional>

namespace sonabrel {

// Runs a piece of work in a later turn of the event loop, once however often it is asked for
// meanwhile. It is a zero-interval timer, not a posted call: posted calls that keep posting the
// next one (a flood of output read a piece at a time) all run before the event loop gives its
// timers a turn, so every timer of the program would wait for as long as the flood lasts. Timers
// take turns with each other.
class NextTurn {
public:
    // `work` runs on the thread of `owner` and never after `owner` is gone.
    NextTurn(QObject* owner, std::function<void()> work);

    void schedule();

private:
    QTimer timer_;
};

}  // namespace sonabrel
