#pragma once

#include "core/jobs/job_run.h"
#include "core/util/next_turn.h"
#include "gui/widgets/text_tail.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace sonabrel {

class Desktop;

// The window of one running single or auto job: the progress text with its banner, the bar (or the
// note that the input has no duration) and the job's buttons. It only shows what its JobRun holds;
// EncodeRun binds the two.
// A close request is handed on as `close_requested` (the run asks before stopping a job) and the
// window goes only through destroy_window().
class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    ProgressWindow(const QString& title, bool has_duration, bool auto_close, Desktop& desktop,
                   QWidget* parent = nullptr);

    // The text area shows the last this many lines. A tool that floods it with hundreds of
    // thousands of lines would otherwise make every later step (adding, scrolling, closing the
    // window) slower by all it showed before; a real job writes a few thousand at most. The whole
    // text stays with the run (Copy, Copy to clipboard, the log).
    static constexpr int kShownLines = TextTail::kShownLines;

    // Adds text at the end and scrolls there. Text appended during one turn of the event loop goes
    // into the area together before the next paint, which looks the same as one insert per call and
    // keeps a tool that writes thousands of lines a second from freezing the window. The bar follows
    // in the same step.
    void append(const QString& text);
    // The text the window shows, including what is still waiting to be shown: its source's whole
    // text (set_text_source), or what was appended when it has none.
    QString text() const;
    void set_text_source(std::function<QString()> source);
    void set_bar(int value);
    // The speed and time left beside the bar (or beside the no-duration notice).
    void set_estimate(const QString& text);
    // Closes and deletes the window for good.
    void destroy_window();

    QPlainTextEdit* text_area() const { return area; }
    QProgressBar* progress_bar() const { return bar; }
    QLabel* no_duration_label() const { return no_duration; }
    QLabel* estimate_label() const { return estimate; }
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

    Desktop& desktop;
    bool closing = false;
    // Where the whole text is kept (the job run), because reading a long text back out of the area
    // takes far longer than a turn of the event loop should.
    std::function<QString()> text_source;
    QString own_text;
    std::optional<TextTail> tail;
    int bar_pending = 0;
    QString estimate_pending;
    NextTurn next_update{this, [this] { show_pending_updates(); }};
    QPlainTextEdit* area = nullptr;
    QProgressBar* bar = nullptr;
    QLabel* no_duration = nullptr;
    QLabel* estimate = nullptr;
    QCheckBox* auto_close_button = nullptr;
    QPushButton* copy = nullptr;
    QPushButton* pause = nullptr;
    QPushButton* resume = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* open_directory = nullptr;
};

}  // namespace sonabrel
