#include <QApplication>
#include <gtest/gtest.h>

// The downloader's windows run offscreen, so the suite needs an application object.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
