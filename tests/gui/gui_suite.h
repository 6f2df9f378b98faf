#pragma once

#include <QApplication>
#include <QTest>

namespace sonabrel::test {

// Every window suite is linked into one runner (one link, one set of generated code) and runs in a
// process of its own: `gui_tests <suite> [Qt Test options]`, where <suite> is the file's name.
using GuiSuiteMain = int (*)(int argc, char** argv);

struct GuiSuiteRegistration {
    GuiSuiteRegistration(const char* file, GuiSuiteMain main);
};

}  // namespace sonabrel::test

// The suite's main as QTEST_MAIN writes it for a widgets test. Its names carry the test class's, so
// that several suites can share a translation unit (the unity build).
#define SONABREL_GUI_SUITE(TestClass)                                                          \
    static int sonabrel_suite_main_##TestClass(int argc, char** argv) {                        \
        QApplication app(argc, argv);                                                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                               \
        TestClass test;                                                                        \
        QTEST_SET_MAIN_SOURCE_PATH                                                             \
        return QTest::qExec(&test, argc, argv);                                                \
    }                                                                                          \
    static const sonabrel::test::GuiSuiteRegistration sonabrel_suite_registration_##TestClass( \
        __FILE__, sonabrel_suite_main_##TestClass)

// For a suite that makes its application itself.
#define SONABREL_GUI_SUITE_MAIN(main_function)                                                     \
    static const sonabrel::test::GuiSuiteRegistration sonabrel_suite_registration_##main_function( \
        __FILE__, main_function)
