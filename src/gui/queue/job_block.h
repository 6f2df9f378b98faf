#pragma once

#include "core/util/next_turn.h"
#include "gui/widgets/text_tail.h"

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <optional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace sonabrel {

// One job slot of the Job Manager's drawer: the text of the jobs that ran in it, one after another,
// the running job's bar or the no-duration notice in its place, and the job's run buttons, made anew
// for each job. A run of one job at a time has one block, whose buttons stand in the drawer's
// Options frame; a run of several jobs at once has one block per slot, each with its buttons beside
// its text.
class JobBlock : public QWidget {
    Q_OBJECT

public:
    explicit JobBlock(QWidget* parent = nullptr);

    QPlainTextEdit* text_area() const { return text; }
    // The line above the text naming the block's job; shown only beside other blocks.
    QLabel* heading() const { return title; }
    void set_heading(const QString& job);
    QProgressBar* bar() const { return progress_bar; }
    QLabel* notice() const { return no_duration; }
    // The job's speed and time left, beside the bar or the notice.
    QLabel* estimate_label() const { return estimate; }
    void set_estimate(const QString& figures);
    // The row below the text that holds the bar or the notice; whatever else belongs beside the bar
    // goes into it too.
    QHBoxLayout* bar_row() const { return bar_layout; }
    // The run buttons, in a panel the window places (the Options frame, or beside the text).
    QWidget* controls() const { return buttons; }
    // Puts the panel beside the text (several jobs at once) or hands it to the window.
    void keep_controls_beside(bool beside);
    bool controls_beside() const { return beside_text; }

    // The current job's run buttons; null while the slot has no job.
    QPushButton* pause_button() const { return pause_btn; }
    QPushButton* resume_button() const { return resume_btn; }
    QPushButton* cancel_button() const { return cancel_btn; }
    QPushButton* cancel_all_button() const { return cancel_all_btn; }

    // A job is about to start here: its bar at 0 (with a duration) or the notice.
    void job_starting(bool has_duration);
    // Pause (on), Resume (off) and Cancel anew, and "Cancel\nAll Jobs" when `with_cancel_all`.
    void make_run_buttons(bool with_cancel_all);
    void remove_run_buttons();
    void set_progress(int value);
    void set_paused(bool paused);

    // Text is shown a piece per turn of the event loop, and only its last TextTail::kShownLines
    // lines, so a flood of tool lines can neither freeze the window nor fill memory.
    void append(const QString& added);
    void show_pending_text();
    // The text shown, including what is still waiting to be shown.
    QString output() const;
    // Empties the text and hides the bar and the notice.
    void clear();

    // The height of the text in lines.
    void set_text_lines(int lines);
    int text_lines() const { return lines_shown; }

signals:
    void pause_clicked();
    void resume_clicked();
    void cancel_clicked();
    void cancel_all_clicked();

private:
    QGridLayout* layout_grid = nullptr;
    QLabel* title = nullptr;
    QPlainTextEdit* text = nullptr;
    QHBoxLayout* bar_layout = nullptr;
    QProgressBar* progress_bar = nullptr;
    QLabel* no_duration = nullptr;
    QLabel* estimate = nullptr;
    QWidget* buttons = nullptr;
    QGridLayout* buttons_grid = nullptr;
    QPointer<QPushButton> pause_btn;
    QPointer<QPushButton> resume_btn;
    QPointer<QPushButton> cancel_btn;
    QPointer<QPushButton> cancel_all_btn;
    bool beside_text = false;
    int lines_shown = 0;
    std::optional<TextTail> tail;
    NextTurn next_update{this, [this] {
                             if (tail->show_some()) {
                                 next_update.schedule();
                             }
                         }};
};

}  // namespace sonabrel
