#pragma once

#include "core/util/status.h"

#include <QtGlobal>

namespace sonabrel::test {

// A write the test's own setting-up needs (a tool path in config.ini, ...): a test that cannot make
// it stops at once with the reason, instead of going on with a setting that is not there.
inline void required(const Status& status, const char* what) {
    if (!status.ok()) {
        qFatal("%s: %s", what, qPrintable(status.error()));
    }
}

}  // namespace sonabrel::test
