#pragma once

#include <QByteArray>
#include <QString>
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

    // Adds text at the end and scrolls there. Text appended during one turn of the event loop goes
    // into the area together before the next paint, which looks the same as one insert per call and
    // keeps a tool that writes thousands of lines a second from freezing the window. The bar follows
    // in the same step.
    void append(const QString& text);
    // The whole text, including what is still waiting to be shown; as UTF-8 for the log.
    QString text() const;
    const QByteArray& utf8_text() const { return whole_text; }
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
    void show_pending_updates();
    void schedule_update();

    Desktop& desktop;
    bool closing = false;
    // Everything the area shows or will show, kept here as UTF-8 as it comes, because reading a long
    // text back out of the area and encoding it takes far longer than a turn of the event loop should.
    QByteArray whole_text;
    QString pending;
    int bar_pending = 0;
    bool update_scheduled = false;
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
