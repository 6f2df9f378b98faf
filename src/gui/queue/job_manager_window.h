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
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace sonabrel {

class HoverButton;
class JobBlock;
class JobQueue;
struct StoreSetAside;
class QueueRunner;
class QueueService;
class Shell;

// The job manager: a view of the program's job queue (QueueService: the list kept equal to
// Runtime/jobs.dat, and its runner) with its buttons and pop-up menu, and the drawer at the bottom
// that opens while a run of one job or of the whole list is in progress: one block per job running
// at once (JobBlock: its text, its bar or the no-duration notice, its run buttons) and, in a list run
// of several jobs at once, "Cancel\nAll Jobs" in the Options frame. The queue outlives the window;
// closing the window ends a run, as the question before it says. Built by the main window
// (open_jobs_manager), which it reaches through Shell.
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
    // The run buttons of the job in `slot` (its block).
    void pause_job(int slot = 0);
    void resume_job(int slot = 0);
    void cancel_job(int slot = 0);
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
    // The drawer's blocks, one per job slot of the run (the first is always there).
    const QList<JobBlock*>& job_blocks() const { return blocks; }
    // The first block's parts.
    QPlainTextEdit* progress_text() const;
    QProgressBar* progress_bar() const;
    QLabel* no_duration_notice() const;
    // The first block's speed and time left beside its bar, and a list run's time left for all its
    // jobs under the blocks.
    QLabel* estimate_label() const;
    QLabel* queue_estimate_label() const { return queue_estimate; }
    // The run buttons of the first block's job (null outside a run).
    QPushButton* pause_button() const;
    QPushButton* resume_button() const;
    QPushButton* cancel_button() const;
    // "Cancel\nAll Jobs": only in a list run (null otherwise).
    QPushButton* cancel_all_button() const;
    // The first block's text including what is still waiting to be shown.
    QString progress_output() const;
    // The text lines of the drawer's progress text grow to when open (one job at a time).
    static constexpr int kOpenTextLines = 10;
    // The height of each block's text in lines right now.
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
    void store_kept_aside(const StoreSetAside& aside);
    void bind_runner();
    void set_start_actions_enabled(bool enabled);
    quint64 selected_id() const;
    void save_position();
    void destroy_window();

    // The drawer.
    JobBlock* block(int slot);
    void job_starting(int slot, bool has_duration);
    void make_run_buttons(int slot);
    void job_ended(int slot);
    void set_several_at_once(bool several);
    int open_text_lines() const;
    void fit_blocks_area();
    void open_jobs_progress_drawer();
    void close_jobs_progress_drawer(bool at_once);
    void drawer_step();
    void set_text_lines(int lines);
    void scroll_list_to_top();
    void run_finished(bool quiet);
    void tell_desktop_if_unwatched();
    void show_estimate(int slot);
    void show_queue_estimate();

    Shell& shell;
    QueueService& service;
    JobQueue* jobs = nullptr;
    QueueRunner* run = nullptr;
    QListView* list = nullptr;
    quint64 chosen_before_refill = 0;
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
    QLabel* queue_estimate = nullptr;
    QScrollArea* blocks_area = nullptr;
    QVBoxLayout* blocks_layout = nullptr;
    QList<JobBlock*> blocks;
    // The drawer shows several jobs at once (one block per slot, buttons beside each).
    bool several_at_once = false;
    // A list run of several jobs at once: its "Cancel\nAll Jobs", in the Options frame.
    QPointer<QPushButton> run_cancel_all_btn;
    QTimer* title_timer = nullptr;
    QTimer* poll_timer = nullptr;
    QTimer* drawer_timer = nullptr;
    // Drawer steps: +1 opening, -1 closing, 0 settled.
    int drawer_direction = 0;
    int drawer_steps_left = 0;
    int text_lines = 0;
    // A message about the store kept aside at opening, shown once the window is up.
    QString kept_aside_message;
    bool destroying = false;
};

}  // namespace sonabrel
