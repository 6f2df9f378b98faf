#pragma once

#include <QCoreApplication>
#include <QString>

// Code that is no QObject takes its translations from a context of its own: the file names it once,
// after its includes and inside the program's namespace, and writes Context::tr("..."), which
// lupdate files under that context as it files a QObject's tr() under its class.
#define SONABREL_TRANSLATION_CONTEXT(context) \
    namespace {                              \
    struct context {                         \
        Q_DECLARE_TR_FUNCTIONS(context)      \
    };                                       \
    }
