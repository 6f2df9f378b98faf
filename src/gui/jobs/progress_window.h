#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace sonabrel {

class Desktop;

// The window of one running single or auto job: the progress text with its banner, the bar (or the
// note that the input has no duration) and the job's buttons. It only shows; EncodeRun decides.
// A close request is handed on as `close_requested` (the run asks before stopping a job) and the
// window goes only through destroy_window().
class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    ProgressWindow(const QString& title, bool has_duration, bool auto_close, Desktop& desktop,
                   QWidget* parent = nullptr);

    // Adds text at the end and scrolls there.
    void append(const QString& text);
    QString text() const;
    void set_bar(int value);
    // Closes and deletes the window for good.
    void destroy_window();

    QPlainTextEdit* text_area() const { return area; }
    QProgressBar* progress_bar() const { return bar; }
    QLabel* no_duration_label() const { return no_duration; }
    QCheckBox* auto_close_check() const { return auto_close_button; }
    QPushButton* copy_button() const { return copy; }
    QPushButton* pause_button() const { return pause; }
    QPushButton* resume_button() const { return resume; }
    QPushButton* cancel_button() const { return cancel; }
    QPushButton* open_directory_button() const { return open_directory; }

signals:
    void close_requested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void text_menu(const QPoint& position);

    Desktop& desktop;
    bool closing = false;
    QPlainTextEdit* area = nullptr;
    QProgressBar* bar = nullptr;
    QLabel* no_duration = nullptr;
    QCheckBox* auto_close_button = nullptr;
    QPushButton* copy = nullptr;
    QPushButton* pause = nullptr;
    QPushButton* resume = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* open_directory = nullptr;
};

// The text the progress area starts with: the banner and two line breaks.
QString progress_banner();

}  // namespace sonabrel
