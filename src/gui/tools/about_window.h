#pragma once

#include <QString>
#include <QWidget>

class QTextEdit;

namespace sonabrel {

class Shell;
struct AppServices;

// "About": the program's title and version, its credits, what it is, and its licence.
class AboutWindow : public QWidget {
    Q_OBJECT

public:
    // A secondary window of the shell's main window, headed by `main_root_title`.
    AboutWindow(Shell& shell, const QString& main_root_title);

    QTextEdit* about_text() const { return about; }
    QTextEdit* license_text() const { return license; }

    // The licence as the window shows it: an empty first line, the copyright line, an empty line and
    // the MIT licence's three paragraphs, every line indented by four blanks.
    static QString license_lines();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const AppServices& services;
    QTextEdit* about = nullptr;
    QTextEdit* license = nullptr;
};

}  // namespace sonabrel
