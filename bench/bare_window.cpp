// The floor of the start-up benchmark: a bare Qt Widgets window of the main window's size, started
// on the same display, with nothing built but the window itself. With --label it shows one line of
// text, so it also loads the fonts, as every window with text must (the second floor).
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt Window"));
    window.resize(570, 325);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("Input"), &window));
    }
    window.show();
    return app.exec();
}
