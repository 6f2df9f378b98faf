#pragma once

#include <QCoreApplication>

namespace sonabrel::test {

// GoogleTest's own main makes no Qt application; tests that need an event loop (process signals,
// timers) call this first. An application made by someone else is used as it is.
inline void ensure_core_application() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "core_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }
}

}  // namespace sonabrel::test
