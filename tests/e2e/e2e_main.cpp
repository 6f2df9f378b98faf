#include <QApplication>
#include <gtest/gtest.h>

// The end-to-end suite drives real windows offscreen, so it needs an application object.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
