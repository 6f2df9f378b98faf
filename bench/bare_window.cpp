// The floor of the start-up benchmark: a bare Qt Widgets window of the main window's size, started
// on the same display, with nothing built but the window itself.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    window.resize(570, 325);
    window.show();
    return app.exec();
}
