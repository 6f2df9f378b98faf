#pragma once

#include <QWidget>

class QTextEdit;

namespace sonabrel {

class Desktop;
class HoverButton;

// "Traceback Error(s)": the failures of this run as they arrive, with a way to copy them, to report
// them and to end the program. Modal for the whole program while it is open; its close box simply
// destroys it, and the next failure opens a new one.
class ErrorWindow : public QWidget {
    Q_OBJECT

public:
    // Opens with `first_piece`, unchanged, as its text.
    ErrorWindow(Desktop& desktop, const QString& first_piece, QWidget* parent = nullptr);

    // A piece with visible text goes on a line of its own, white space at both ends removed; an
    // empty or blank piece adds an empty line. The view follows the end.
    void append_piece(const QString& piece);

    QString text() const;
    QTextEdit* text_area() const { return area; }
    HoverButton* force_close_button() const { return force_close; }
    HoverButton* report_button() const { return report; }
    void copy_to_clipboard();

signals:
    // "Force Close Program": the program ends without its exit procedure.
    void force_close_requested();

private:
    void insert(const QString& text);
    void show_copy_menu(const QPoint& at);

    Desktop& desktop;
    QTextEdit* area;
    HoverButton* force_close;
    HoverButton* report;
    bool line_start = true;  // the text is empty or ends with a line break
};

}  // namespace sonabrel
