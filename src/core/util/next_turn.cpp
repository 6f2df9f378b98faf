/*
 * Ties one reusable single-shot timer to the work.
 */
#include "core/util/next_turn.h"

namespace sonabrel {

NextTurn::NextTurn(QObject* owner, std::function<void()> work) {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, owner, std::move(work));
}

void NextTurn::schedule() {
    // Starting an active timer again would restart its wait.
    if (!timer_.isActive()) {
        timer_.start();
    }
}

}  // namespace sonabrel
