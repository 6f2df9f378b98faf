#pragma once

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

class QAction;
class QGridLayout;
class QGroupBox;
class QLabel;
class QListView;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QTimer;

namespace sonabrel {

class HoverButton;
class JobQueue;
class QueueRunner;
class Shell;

// The job manager: the queue of job lines (JobQueue, kept equal to Runtime/jobs.dat) with its
// buttons and pop-up menu, and the drawer at the bottom that opens while a run of one job or of the
// whole list (QueueRunner) is in progress: the progress text, the bar or the no-duration notice, and
// the run buttons. Built by the main window (open_jobs_manager), which it reaches through Shell.
//
// The window's parts live in three files: layout and polls (job_manager_window.cpp), the drawer
// (job_manager_drawer.cpp) and the actions (job_manager_actions.cpp).
class JobManagerWindow : public QWidget {
    Q_OBJECT

public:
    // Builds, places and fills the window (the store read); show() it afterwards.
    explicit JobManagerWindow(Shell& shell);
    ~JobManagerWindow() override;

    // Once shown: tells the user about a store that could not be read at opening.
    void after_show();

    // Appends job lines (Add to Jobs List, the batch window) and rewrites the store; a failure is
    // shown in an error box. Returns whether the lines were stored.
    bool add_jobs(const QStringList& lines);

    JobQueue& queue() const { return *jobs; }
    QueueRunner& runner() const { return *run; }
    bool run_in_progress() const;
    // Both lower frames are visible (a run, or the drawer opening or closing).
    bool drawer_open() const;
    // The drawer's opening or closing steps are done.
    bool drawer_settled() const;

    // Actions (buttons, pop-up menu, close box).
    void delete_selected();
    void delete_all();
    void start_job_window_encode_single();
    void start_job_window_encode_list();
    void pause_job();
    void resume_job();
    void cancel_job();
    void cancel_all_jobs();
    // The close box (`jobs_window_exit_function`); returns whether the window is going.
    bool jobs_window_exit_function();

    // Parts, for tests and for binding.
    QListView* job_listbox() const { return list; }
    QMenu* popup_menu() const { return popup; }
    HoverButton* delete_selected_button() const { return delete_selected_btn; }
    HoverButton* delete_all_button() const { return delete_all_btn; }
    HoverButton* start_selected_button() const { return start_selected_btn; }
    HoverButton* start_all_button() const { return start_all_btn; }
    QGroupBox* progress_frame() const { return progress_box; }
    QGroupBox* options_frame() const { return options_box; }
    QPlainTextEdit* progress_text() const { return progress; }
    QProgressBar* progress_bar() const { return bar; }
    QLabel* no_duration_notice() const { return notice; }
    // The run buttons of the current job (null outside a run; "Cancel\nAll Jobs" only in a list run).
    QPushButton* pause_button() const { return pause_btn; }
    QPushButton* resume_button() const { return resume_btn; }
    QPushButton* cancel_button() const { return cancel_btn; }
    QPushButton* cancel_all_button() const { return cancel_all_btn; }
    // The drawer's text including what is still waiting to be shown.
    QString progress_output() const;
    // The text lines of the drawer's progress text grow to when open.
    static constexpr int kOpenTextLines = 10;
    // The height of the progress text in lines right now.
    int progress_text_lines() const { return text_lines; }

signals:
    // The window has been closed for good (it deletes itself).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void setVisible(bool visible) override;

private:
    // Layout and polls.
    void build();
    void build_popup();
    void place();
    void update_title();
    void store_kept_aside(const QString& kept_path, const QString& reason, bool written_back);
    void bind_runner();
    void set_start_actions_enabled(bool enabled);
    quint64 selected_id() const;
    void save_position();
    void destroy_window();

    // The drawer.
    void job_starting(bool has_duration);
    void make_run_buttons();
    void open_jobs_progress_drawer();
    void close_jobs_progress_drawer(bool at_once);
    void drawer_step();
    void set_text_lines(int lines);
    void append_progress(const QString& text);
    void show_pending_text();
    void scroll_list_to_top();
    void run_finished(bool quiet);

    Shell& shell;
    JobQueue* jobs = nullptr;
    QueueRunner* run = nullptr;
    QListView* list = nullptr;
    QMenu* popup = nullptr;
    QAction* popup_start_selected = nullptr;
    QAction* popup_start_all = nullptr;
    HoverButton* delete_selected_btn = nullptr;
    HoverButton* delete_all_btn = nullptr;
    HoverButton* start_selected_btn = nullptr;
    HoverButton* start_all_btn = nullptr;
    QGroupBox* progress_box = nullptr;
    QGroupBox* options_box = nullptr;
    QGridLayout* options_grid = nullptr;
    QPlainTextEdit* progress = nullptr;
    QProgressBar* bar = nullptr;
    QLabel* notice = nullptr;
    QPointer<QPushButton> pause_btn;
    QPointer<QPushButton> resume_btn;
    QPointer<QPushButton> cancel_btn;
    QPointer<QPushButton> cancel_all_btn;
    QTimer* title_timer = nullptr;
    QTimer* poll_timer = nullptr;
    QTimer* drawer_timer = nullptr;
    // Drawer steps: +1 opening, -1 closing, 0 settled.
    int drawer_direction = 0;
    int drawer_steps_left = 0;
    int text_lines = 0;
    QString pending_text;
    QString shown_text;
    bool text_update_scheduled = false;
    // A message about the store kept aside at opening, shown once the window is up.
    QString kept_aside_message;
    bool destroying = false;
};

}  // namespace sonabrel
