#pragma once

#include <QCoreApplication>
#include <QString>

// Code that is no QObject gets its tr() from this: the file names its translation context once,
// after its includes and inside the program's namespace, and writes tr("...") as a QObject would.
#define SONABREL_TRANSLATION_CONTEXT(context)              \
    namespace {                                            \
    [[maybe_unused]] QString tr(const char* text) {        \
        return QCoreApplication::translate(context, text); \
    }                                                      \
    }
