#pragma once

#include "core/batch/batch_loader.h"
#include "core/draft/job_draft.h"
#include "core/source/media_report.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QTimer;

namespace sonabrel {

class BatchJobBuilder;
struct BatchBuild;
class HoverButton;
class OptionMenu;
class Shell;

// "Batch File Input": many files gathered (Add Files, drops of files and folders), narrowed by
// their extension, given one codec and one set of codec settings, and queued in the job manager as
// one job per listed file. Every file is read once, on all cores, when it is loaded; the track
// survey and the job builder use that report. The codec, its settings and the batch command are
// this window's own draft (batch mode). Built by the main window, which it reaches through Shell;
// at most one exists.
class BatchWindow : public QWidget {
    Q_OBJECT

public:
    explicit BatchWindow(Shell& shell);
    ~BatchWindow() override;

    // Operations (buttons, drops, the close box).
    // Add Files: the multi-file dialog, then a load of the chosen files.
    void select_files_batch();
    // A load of files and folders (a drop, Add Files). Refused with a word while a load or a job
    // build runs; returns whether it started.
    bool load(const QStringList& paths);
    void delete_selected();
    void delete_all();
    void ext_changed(const QString& entry);
    void batch_encoder_changed(const QString& label);
    void set_audio_settings();
    void add_to_job_manager();
    void set_batch_path();
    void reset_batch_path();
    // The close box; returns whether the window is going.
    bool batch_window_exit_function();

    bool busy() const;
    // The lines the list shows (the job builder's working set).
    QStringList listed() const;
    // The batch's setting being prepared: the track survey, the codec, its settings and the batch
    // command.
    JobDraft& draft() { return batch; }

    // Parts, for tests.
    QListWidget* batch_listbox() const { return list; }
    HoverButton* add_files_button() const { return add_files_btn; }
    HoverButton* delete_selected_button() const { return delete_selected_btn; }
    HoverButton* delete_all_button() const { return delete_all_btn; }
    OptionMenu* filter_menu() const { return filter; }
    OptionMenu* batch_encoder_menu() const { return encoder_menu; }
    HoverButton* codec_settings_button() const { return codec_settings_btn; }
    HoverButton* add_jobs_button() const { return add_jobs_btn; }
    HoverButton* set_path_button() const { return set_path_btn; }
    HoverButton* reset_path_button() const { return reset_path_btn; }
    QLineEdit* batch_path_entry() const { return path_entry; }

    // FDK-AAC and QAAC follow the dependency check, as in the main window's codec menu.
    void follow_dependencies();

signals:
    // A load has ended (the list is filled, or back to the opening state).
    void loaded();
    // A job build has ended and its jobs are in the job manager.
    void jobs_added();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build();
    void place();
    void show_batch_path();
    void store_batch_path(const QString& value);
    void enable_disable_batch_win_btns(bool enable);
    void hold_grab(bool hold);
    void load_finished(const BatchLoad& load);
    void create_track_count();
    void fill_list(const QStringList& paths);
    void build_finished(const BatchBuild& build);
    void save_batch_position();
    void refuse_while_busy();
    void store_pending_jobs();

    Shell& shell;
    JobDraft batch;
    BatchLoader* loader = nullptr;
    BatchJobBuilder* builder = nullptr;
    // Each loaded file's report, read once when it was loaded.
    QHash<QString, MediaReport> reports;
    QStringList non_filtered_list;
    QList<QPointer<QWidget>> grabbed;
    bool settings_applied = false;
    bool closing = false;

    QListWidget* list = nullptr;
    QGroupBox* path_frame = nullptr;
    HoverButton* set_path_btn = nullptr;
    QLineEdit* path_entry = nullptr;
    HoverButton* reset_path_btn = nullptr;
    HoverButton* add_files_btn = nullptr;
    HoverButton* delete_selected_btn = nullptr;
    HoverButton* delete_all_btn = nullptr;
    OptionMenu* filter = nullptr;
    OptionMenu* encoder_menu = nullptr;
    HoverButton* codec_settings_btn = nullptr;
    HoverButton* add_jobs_btn = nullptr;
    QPointer<QWidget> job_manager;
    // Job lines built but not yet in the job manager: they go in (and to the store) a few times a
    // second during a build, and at its end.
    QStringList pending_jobs;
    QTimer* store_timer = nullptr;
    bool batch_folder_gone = false;
};

}  // namespace sonabrel
