/*
 * Takes audio files from the user's choice to queued jobs in two stages. load() hands paths to the
 * loader, and load_finished() keeps the reports and fills the list. Applying codec settings sets
 * settings_applied, without which add_to_job_manager() refuses; it starts the builder, whose lines
 * reach the job manager in bundles through store_pending_jobs() until build_finished() brings the
 * windows back. During both stages hold_grab() disables the program's other windows and busy()
 * keeps another stage from starting. Once closing is set, results that still arrive are dropped.
 */
#include "gui/queue/batch_window.h"

#include "core/batch/batch_files.h"
#include "core/batch/batch_jobs.h"
#include "core/batch/track_survey.h"
#include "core/codecs/codec_registry.h"
#include "core/settings/dialog_folders.h"
#include "core/source/media_reader.h"
#include "core/source/track_table.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/queue/job_manager_window.h"
#include "gui/shell/secondary_windows.h"
#include "gui/shell/shell.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/file_filters.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/option_menu.h"
#include "gui/widgets/theme.h"
#include "gui/widgets/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace sonabrel {

namespace {

// place() and save_batch_position() must pass the same name, or the window would not find the
// position it saved.
const QString kBatchFlag = QStringLiteral("batch window");

QString opening_title() {
    return QObject::tr("Batch File Input");
}
// After a load or a deletion the title has a lower-case "i".
QString idle_title() {
    return QObject::tr("Batch File input");
}

// A label the menu lacks, or a model of another class, leaves the menu as it is.
void set_menu_entry_enabled(OptionMenu* menu, const QString& label, bool enabled) {
    auto* model = qobject_cast<QStandardItemModel*>(menu->model());
    const int index = menu->findText(label);
    if (model != nullptr && index >= 0) {
        model->item(index)->setEnabled(enabled);
    }
}

// Shows "Set Codec" (or any text that is no entry) without offering it.
void show_placeholder(OptionMenu* menu, const QString& text) {
    const int index = menu->findText(text);
    if (index >= 0) {
        menu->setCurrentIndex(index);
        return;
    }
    // Index -1 is what makes the placeholder visible. It also serves as the sign that no codec is
    // chosen, which set_audio_settings() and the batch_applied handler test.
    menu->setPlaceholderText(text);
    menu->setCurrentIndex(-1);
}

}  // namespace

BatchWindow::BatchWindow(Shell& program_shell)
    : QWidget(program_shell.main_widget(), Qt::Window), shell(program_shell) {
    setObjectName(QStringLiteral("secondary_window"));
    setWindowTitle(opening_title());
    keyboard::secondary_window_keys(this);
    setAcceptDrops(true);
    batch.batch_mode = BatchMode::Batch;

    loader = new BatchLoader(shell.services().probe, this);
    builder = new BatchJobBuilder(shell.services().probe, this);
    // The count starts at one as soon as the files are collected: 12 files give "1 of 12", while
    // an empty collection gives "0 of 0".
    connect(loader, &BatchLoader::collected, this, [this](int total) {
        setWindowTitle(tr("Checking file %1 of %2").arg(total == 0 ? 0 : 1).arg(total));
    });
    // The title names the file after those done: 3 of 12 done reads "4 of 12". The limit keeps the
    // last step at "12 of 12" instead of 13.
    connect(loader, &BatchLoader::checking, this, [this](int done, int total) {
        setWindowTitle(tr("Checking file %1 of %2").arg(std::min(done + 1, total)).arg(total));
    });
    connect(loader, &BatchLoader::finished, this, &BatchWindow::load_finished);
    // Progress goes to the job manager's title because this window is hidden during a build. The
    // pointer is tested, as the manager may be gone by then.
    connect(builder, &BatchJobBuilder::parsing, this, [this](int done, int total) {
        if (job_manager) {
            job_manager->setWindowTitle(tr("Parsing - %1 of %2").arg(std::min(done + 1, total)).arg(total));
        }
    });
    connect(builder, &BatchJobBuilder::finished, this, &BatchWindow::build_finished);
    store_timer = new QTimer(this);
    // Built lines are handed over in bundles, at most 250 ms after the first one waiting, so the
    // job manager is not called for each signal.
    store_timer->setSingleShot(true);
    store_timer->setInterval(250);
    connect(store_timer, &QTimer::timeout, this, &BatchWindow::store_pending_jobs);
    connect(builder, &BatchJobBuilder::built, this, [this](const QStringList& lines) {
        pending_jobs << lines;
        // A running timer is not restarted. Otherwise lines arriving every 100 ms would put the
        // 250 ms off again and again, and nothing would be stored until the build ended.
        if (!store_timer->isActive()) {
            store_timer->start();
        }
    });
    // The codec settings window applied this window's draft: the jobs can be built.
    connect(&shell.codec_windows(), &CodecWindowHost::batch_applied, this, [this] {
        // Settings applied while the placeholder shows belong to no chosen codec, so they do not
        // unlock the job button.
        if (encoder_menu->currentIndex() >= 0) {
            settings_applied = true;
            add_jobs_btn->setEnabled(true);
        }
    });

    // build() has to come first: show_batch_path() writes to path_entry and follow_dependencies()
    // changes encoder_menu, both created there. The handlers connected above read the widgets when
    // they run, so they can be connected earlier.
    build();
    place();
    show_batch_path();
    shell.set_encoder(kSetCodec);
    follow_dependencies();
}

// Other windows disabled during a load or build would stay dead if this one were destroyed in the
// middle of it.
BatchWindow::~BatchWindow() {
    hold_grab(false);
}

// Creates the widgets in their opening state. The filter and the codec menu wait for a load that
// finds files, the settings button for a codec, and the job button for applied settings.
void BatchWindow::build() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(0, 20);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);

    list = new QListWidget(this);
    list->setObjectName(theme::kFileList);
    list->setAccessibleName(tr("Batch Files"));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setUniformItemSizes(true);
    // Tab reaches the list, so its lines can be chosen and deleted from the keyboard; the active line
    // is not marked.
    list->setStyleSheet(QStringLiteral("QListWidget { outline: 0; }"));
    QFont list_font = QApplication::font();
    // A font sized in pixels reports a point size of -1 and is left alone; a 10 point font becomes
    // 12.
    if (list_font.pointSize() > 0) {
        list_font.setPointSize(list_font.pointSize() + 2);
    }
    list->setFont(list_font);
    grid->addWidget(list, 0, 0);

    path_frame = new QGroupBox(tr(" Batch Processing Path "), this);
    path_frame->setAccessibleName(tr("Batch Processing Path"));
    QFont frame_font = QApplication::font();
    frame_font.setItalic(true);
    frame_font.setPointSize(9);
    path_frame->setFont(frame_font);
    auto* path_row = new QGridLayout(path_frame);
    path_row->setContentsMargins(6, 4, 6, 6);
    set_path_btn = new HoverButton(tr("Set Path"), path_frame);
    path_entry = theme::read_only_entry(tr("Batch Processing Path"), path_frame);
    path_entry->setFont(QApplication::font());
    reset_path_btn = new HoverButton(tr("X"), path_frame);
    // It shows a sign, not words: its name says what it does.
    reset_path_btn->setAccessibleName(tr("Reset Batch Processing Path"));
    set_path_btn->setFont(QApplication::font());
    reset_path_btn->setFont(QApplication::font());
    path_row->addWidget(set_path_btn, 0, 0);
    path_row->addWidget(path_entry, 0, 1);
    path_row->addWidget(reset_path_btn, 0, 2);
    path_row->setColumnStretch(1, 1);
    grid->addWidget(path_frame, 1, 0);

    auto* side = new QGroupBox(this);
    side->setObjectName(QStringLiteral("batch_buttons"));
    // A frame without a title keeps no room for one: its top edge lines up with the file list's.
    side->setStyleSheet(QStringLiteral("QGroupBox#batch_buttons { margin-top: 0px; }"));
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    add_files_btn = new HoverButton(tr("Add Files"), side);
    delete_selected_btn = new HoverButton(tr("Delete Selected\nItem(s)"), side);
    delete_all_btn = new HoverButton(tr("Delete All"), side);
    filter = new OptionMenu(side);
    filter->setAccessibleName(tr("Extension Filter"));
    filter->addItem(kFilterAll);
    filter->setMinimumContentsLength(7);
    filter->setEnabled(false);
    encoder_menu = new OptionMenu(side);
    encoder_menu->setAccessibleName(tr("Batch Audio Codec"));
    encoder_menu->addItems(codec_labels());
    encoder_menu->setMinimumContentsLength(7);
    show_placeholder(encoder_menu, kSetCodec);
    encoder_menu->setEnabled(false);
    codec_settings_btn = new HoverButton(tr("Codec Settings"), side);
    codec_settings_btn->setEnabled(false);
    add_jobs_btn = new HoverButton(tr("Add Jobs to\nJob Manager"), side);
    add_jobs_btn->setEnabled(false);
    column->addWidget(add_files_btn);
    column->addWidget(delete_selected_btn);
    column->addWidget(delete_all_btn);
    column->addStretch(12);
    column->addWidget(filter);
    column->addStretch(1);
    column->addWidget(encoder_menu);
    column->addWidget(codec_settings_btn);
    column->addWidget(add_jobs_btn);
    // Spans both rows, so the buttons stand beside the list and the path frame alike.
    grid->addWidget(side, 0, 1, 2, 1);

    connect(add_files_btn, &QPushButton::clicked, this, &BatchWindow::select_files_batch);
    connect(delete_selected_btn, &QPushButton::clicked, this, &BatchWindow::delete_selected);
    // The key does not pass through the button, so the button's state is tested here. Without
    // that, rows could be deleted while a load has the buttons switched off.
    keyboard::delete_key(list, [this] {
        if (delete_selected_btn->isEnabled()) {
            delete_selected();
        }
    });
    connect(delete_all_btn, &QPushButton::clicked, this, &BatchWindow::delete_all);
    // activated() comes from the user's choice alone. Refilling the filter in load_finished() or
    // resetting the codec menu in show_placeholder() therefore does not run these handlers.
    connect(filter, &QComboBox::activated, this, [this](int index) { ext_changed(filter->itemText(index)); });
    connect(encoder_menu, &QComboBox::activated, this,
            [this](int index) { batch_encoder_changed(encoder_menu->itemText(index)); });
    connect(codec_settings_btn, &QPushButton::clicked, this, &BatchWindow::set_audio_settings);
    connect(add_jobs_btn, &QPushButton::clicked, this, &BatchWindow::add_to_job_manager);
    connect(set_path_btn, &QPushButton::clicked, this, &BatchWindow::set_batch_path);
    connect(reset_path_btn, &QPushButton::clicked, this, &BatchWindow::reset_batch_path);
}

void BatchWindow::place() {
    place_window(this, shell.services().settings, kBatchFlag, QSize(1000, 400));
}

// These two entries follow what the shell reports, the rest of the menu is not touched. load()
// calls this again after its dependency check, since the answer may have changed.
void BatchWindow::follow_dependencies() {
    for (const QString& label : {QStringLiteral("FDK-AAC"), QStringLiteral("QAAC")}) {
        set_menu_entry_enabled(encoder_menu, label, shell.codec_entry_enabled(label));
    }
}

// Both stages count, because they share the list, the window grab and the title texts.
bool BatchWindow::busy() const {
    return loader->running() || builder->running();
}

// Reads the rows on show, not non_filtered_list, so a filter or a deletion decides which files are
// surveyed and turned into jobs.
QStringList BatchWindow::listed() const {
    QStringList lines;
    lines.reserve(list->count());
    for (int row = 0; row < list->count(); ++row) {
        lines << list->item(row)->text();
    }
    return lines;
}

void BatchWindow::refuse_while_busy() {
    shell.services().dialogs.inform(this, tr("Please Wait"),
                                    tr("The batch window is still busy with the files given last.\n\n"
                                       "Add more files once it has finished."));
}

// ---------------------------------------------------------------------------------------------
// Loading

void BatchWindow::select_files_batch() {
    // Tested before the dialog opens, so the user does not pick files that load() would then
    // refuse.
    if (busy()) {
        refuse_while_busy();
        return;
    }
    SettingsService& settings = shell.services().settings;
    const QString start = dialog_start_folder(settings.value(keys::batch_files_folder), QStringLiteral("/"));
    const QStringList chosen =
        shell.services().dialogs.open_files(this, tr("Select File(s)"), start, open_dialog_filter());
    if (chosen.isEmpty()) {
        return;
    }
    // The folder is remembered like a window's place: a file that refuses it costs only a click.
    if (const QString folder = folder_of_choice(chosen.first());
        settings.value(keys::batch_files_folder) != folder) {
        static_cast<void>(settings.set(keys::batch_files_folder, folder));
    }
    load(chosen);
}

// Both the file dialog and drops end here. Drops come without a check of their own, which is why
// busy() is tested again. A refusal returns false; otherwise the result is the loader's own answer
// to start().
bool BatchWindow::load(const QStringList& paths) {
    if (busy()) {
        refuse_while_busy();
        return false;
    }
    // The dependency check may show its FFmpeg messages; it sets FDK-AAC and QAAC in both menus.
    shell.run_dependency_check();
    follow_dependencies();
    // The waiting text is an ordinary row that listed() would return as a path. The buttons that
    // use the rows are therefore off until load_finished() has replaced it.
    list->clear();
    list->addItem(tr("Please wait, checking all files for audio..."));
    enable_disable_batch_win_btns(false);
    list->setEnabled(false);
    // Taken before the loader starts, and given back in load_finished() or when the window closes.
    hold_grab(true);
    return loader->start(paths);
}

// After the exit function the object lives on until its deferred deletion, so a result can still
// arrive for a window that is already closing.
void BatchWindow::load_finished(const BatchLoad& load) {
    if (closing) {
        return;
    }
    // Each load replaces the last one: reports, full path list, rows and filter entries are all
    // rebuilt instead of added to.
    reports.clear();
    for (const BatchFile& file : load.files) {
        reports.insert(file.path, file.report);
    }
    non_filtered_list = load.paths();
    list->setEnabled(true);
    fill_list(non_filtered_list);

    // The entry for all files goes in first, so the refilled filter starts on it and matches the
    // unfiltered rows shown.
    filter->clear();
    filter->addItem(kFilterAll);
    filter->addItems(batch_suffixes(non_filtered_list));
    filter->setEnabled(true);

    if (!load.without_audio.isEmpty()) {
        const BatchMessage message = no_audio_message(load.without_audio.size());
        shell.services().dialogs.inform(this, message.title, message.text);
    }
    // Settings applied for the previous files do not carry over. load() has already put the codec
    // menu back to its placeholder, so a codec must be chosen and its settings applied again.
    settings_applied = false;
    codec_settings_btn->setEnabled(false);
    add_jobs_btn->setEnabled(false);
    // Has to run before the test for an empty result, because it switches on the codec menu that
    // an empty list needs off.
    enable_disable_batch_win_btns(true);
    if (non_filtered_list.isEmpty()) {
        // Back to the opening state: nothing to choose a codec for.
        filter->setEnabled(false);
        encoder_menu->setEnabled(false);
    } else {
        create_track_count();
    }
    // Reached for empty results too, so the other windows come back whatever the load found.
    hold_grab(false);
    setWindowTitle(idle_title());
    emit loaded();
}

void BatchWindow::fill_list(const QStringList& paths) {
    list->clear();
    list->addItems(paths);
}

// The track survey: the "Track :" choices the codec settings window offers for the listed files.
void BatchWindow::create_track_count() {
    // The row text is the key into reports, so rows must hold the paths exactly as loaded. A text
    // without an entry would add an empty default report to the survey.
    QList<MediaReport> listed_reports;
    const QStringList lines = listed();
    listed_reports.reserve(lines.size());
    for (const QString& line : lines) {
        listed_reports << reports.value(line);
    }
    batch.acodec_stream_track_counter = survey_tracks(listed_reports);
}

// The two directions differ. Switching off also disables the list and forgets the codec in the
// shell, the draft and the menu; switching on leaves the list to load_finished() and the codec
// unset.
void BatchWindow::enable_disable_batch_win_btns(bool enable) {
    for (QWidget* widget : std::initializer_list<QWidget*>{add_files_btn, delete_selected_btn, delete_all_btn,
                                                           set_path_btn, reset_path_btn}) {
        widget->setEnabled(enable);
    }
    if (!enable) {
        list->setEnabled(false);
        shell.set_encoder(kSetCodec);
        batch.encoder = kSetCodec;
        show_placeholder(encoder_menu, kSetCodec);
    }
    encoder_menu->setEnabled(enable);
}

// While a load or a job build runs, the program's other windows take no input.
void BatchWindow::hold_grab(bool hold) {
    // Only windows enabled at this moment are disabled and remembered. If one of three is already
    // off for its own reasons, two are recorded and just those two are enabled at release. A
    // second hold changes nothing, as it would find them disabled.
    if (hold) {
        if (!grabbed.isEmpty()) {
            return;
        }
        QList<QWidget*> others = shell.secondary_windows().all();
        others << shell.main_widget();
        for (QWidget* other : others) {
            if (other != this && other != nullptr && other->isEnabled()) {
                other->setEnabled(false);
                grabbed << other;
            }
        }
        return;
    }
    // The guarded pointers turn null when a window is deleted during the hold, and such entries
    // are skipped. Releasing with nothing held does nothing, so the exit function and the
    // destructor can both call this.
    for (const QPointer<QWidget>& other : grabbed) {
        if (other) {
            other->setEnabled(true);
        }
    }
    grabbed.clear();
}

// ---------------------------------------------------------------------------------------------
// The list

void BatchWindow::delete_selected() {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    if (!shell.services().dialogs.ask_yes_no(this, tr("Prompt!"), tr("Delete selected item(s)?"))) {
        return;
    }
    QList<int> rows;
    for (QListWidgetItem* item : selected) {
        rows << list->row(item);
    }
    // Rows go from the highest down, because removing one shifts those below it. With rows 1 and 3
    // chosen, taking 1 first would move the other to row 2, and taking row 3 would then hit the
    // wrong file.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows) {
        // takeItem() hands the item over to the caller, who has to delete it.
        delete list->takeItem(row);
    }
    // The track choices depend on the files listed, so they are surveyed again while any remain.
    if (list->count() > 0) {
        create_track_count();
        setWindowTitle(idle_title());
    }
}

// An empty list asks no question. The job button may stay enabled after clearing, but
// add_to_job_manager() returns when no paths are listed.
void BatchWindow::delete_all() {
    if (list->count() == 0) {
        return;
    }
    if (shell.services().dialogs.ask_yes_no(this, tr("Prompt!"), tr("Delete all items?"))) {
        list->clear();
    }
}

void BatchWindow::ext_changed(const QString& entry) {
    // Filters the whole result of the last load, not the rows on show. Going from one extension to
    // another would otherwise search the files of the first and find none.
    fill_list(filter_batch_paths(non_filtered_list, entry));
}

// ---------------------------------------------------------------------------------------------
// Codec and jobs

void BatchWindow::batch_encoder_changed(const QString& label) {
    // The main window's selector shows the batch's codec too.
    shell.set_encoder(label);
    // The draft, the shell and the menu must name the same codec, since the settings window gets
    // the draft and the job build reads the menu.
    batch.encoder = label;
    show_placeholder(encoder_menu, label);
    // Settings applied for the codec chosen before do not count for this one. The job button stays
    // off until batch_applied arrives.
    settings_applied = false;
    codec_settings_btn->setEnabled(true);
    add_jobs_btn->setEnabled(false);
}

void BatchWindow::set_audio_settings() {
    // The text is used only after the index test below, since without a chosen entry it names no
    // codec.
    const QString label = encoder_menu->currentText();
    if (encoder_menu->currentIndex() < 0) {
        return;
    }
    // The main window may have chosen another codec meanwhile: this window's choice holds here.
    shell.set_encoder(label);
    batch.encoder = label;
    shell.codec_windows().openaudiowindow(batch, this);
}

void BatchWindow::add_to_job_manager() {
    // Repeats what the button's state already implies, so a call from elsewhere cannot start a
    // second build or one without settings.
    if (busy() || !settings_applied) {
        return;
    }
    const QStringList paths = listed();
    if (paths.isEmpty()) {
        return;
    }
    const BatchSetting setting = sonabrel::batch_setting(
        batch, encoder_menu->currentText(), shell.services().settings.read_file(IniFile::Config));
    // A batch folder that has gone since it was chosen: the inputs' own folders take the outputs.
    batch_folder_gone = sonabrel::batch_folder_gone(setting.batch_path);

    // The manager is kept in job_manager because the progress titles and the finished lines are
    // sent there while the build runs.
    JobManagerWindow* manager = shell.open_jobs_manager();
    job_manager = manager;
    manager->showNormal();
    // Stands in until the builder's first parsing signal: eight files read "1 of 8" at once.
    manager->setWindowTitle(tr("Parsing - %1 of %2").arg(1).arg(paths.size()));
    hold_grab(true);
    hide();
    // Comes last, so the manager, the grab and the hidden window are all in place before the first
    // signal from the builder.
    builder->start(setting, paths);
}

void BatchWindow::build_finished(const BatchBuild& build) {
    if (closing) {
        return;
    }
    // The remaining lines are stored now instead of at the next timeout. Otherwise up to 250 ms of
    // jobs could still be missing when jobs_added is emitted.
    store_timer->stop();
    store_pending_jobs();
    // The manager may have been closed during the build; the cast of a null pointer gives null and
    // the title step is skipped.
    if (auto* manager = qobject_cast<JobManagerWindow*>(job_manager.data())) {
        manager->setWindowTitle(tr("Job Manager"));
        manager->showNormal();
    }
    // The grab is released before the windows are brought back and before the notices below, so
    // the other windows are usable again by then.
    hold_grab(false);
    // Every window but the main one comes back, this one with its list intact.
    shell.open_all_toplevels();
    show();
    // The missing folder was noticed when the build started. It is reported here, and only if jobs
    // were made, since without jobs there are no outputs to redirect.
    if (batch_folder_gone && !build.jobs.isEmpty()) {
        shell.services().dialogs.inform(
            this, tr("Batch Processing Path"),
            tr("The batch processing path no longer exists:\n%1\n\nThe outputs go to the folder of each "
               "input file.")
                .arg(QDir::toNativeSeparators(shell.services().settings.read(keys::batch_path))));
    }
    // An empty title means there is nothing to report about files that were left out.
    const BatchMessage notice = left_out_notice(build, batch.settings.value(kTrackVariable));
    if (!notice.title.isEmpty()) {
        shell.services().dialogs.inform(this, notice.title, notice.text);
    }
    emit jobs_added();
}

// Called by the timer and once more by build_finished(), so an empty store is normal and must not
// reopen the job manager.
void BatchWindow::store_pending_jobs() {
    if (pending_jobs.isEmpty()) {
        return;
    }
    auto* manager = qobject_cast<JobManagerWindow*>(job_manager.data());
    if (manager == nullptr) {
        // The job manager was closed meanwhile: it comes back to take the jobs.
        manager = shell.open_jobs_manager();
        job_manager = manager;
    }
    // pending_jobs is emptied before the call, so lines that arrive during add_jobs() start a new
    // bundle and none are handed over twice.
    const QStringList lines = std::exchange(pending_jobs, {});
    manager->add_jobs(lines);
}

// ---------------------------------------------------------------------------------------------
// The batch folder

void BatchWindow::show_batch_path() {
    // An empty value and the kFileInputDirectory marker mean the same: outputs go beside their
    // inputs. The entry then shows a translated text, while the setting keeps the marker.
    const QString stored = shell.services().settings.value(keys::batch_path);
    if (stored.isEmpty() || stored == kFileInputDirectory) {
        path_entry->setText(tr("File Input Directory"));
    } else {
        path_entry->setText(QDir::toNativeSeparators(QFileInfo(stored).absoluteFilePath()));
    }
}

// The entry is refreshed from the settings even after a failed save, so it shows the value in
// force and not the one just asked for.
void BatchWindow::store_batch_path(const QString& value) {
    const Status status = shell.services().settings.set(keys::batch_path, value);
    if (!status.ok()) {
        shell.services().dialogs.show_error(
            this, tr("Error"),
            tr("The setting was not saved, config.ini is unchanged:\n\n%1").arg(status.error()));
    }
    show_batch_path();
}

void BatchWindow::set_batch_path() {
    const QString folder =
        shell.services().dialogs.choose_folder(this, tr("Output Path Manual/Auto"), QString());
    // A cancelled dialog gives an empty folder and leaves the stored path alone; going back to the
    // input's folder is left to reset_batch_path().
    if (!folder.isEmpty()) {
        store_batch_path(QDir::toNativeSeparators(folder));
    }
}

void BatchWindow::reset_batch_path() {
    if (shell.services().dialogs.ask_yes_no(this, tr("Prompt"),
                                            tr("Reset path to directory of input file?"))) {
        store_batch_path(kFileInputDirectory);
    }
}

// ---------------------------------------------------------------------------------------------
// Closing and drops

bool BatchWindow::batch_window_exit_function() {
    // With nothing listed there is nothing to lose, so the window closes without a question. False
    // tells the caller that the user kept it open.
    if (list->count() > 0 &&
        !shell.services().dialogs.ask_yes_no(
            this, tr("Prompt"),
            tr("Are you sure you want to close the window?\nThis will clear all inputs."))) {
        return false;
    }
    // Set before the cancels, so that load_finished() and build_finished() return at once if
    // either is still called. It also makes closeEvent() pass over later requests.
    closing = true;
    loader->cancel();
    builder->cancel();
    hold_grab(false);
    // Saved while the window is still on screen, before hide().
    save_batch_position();
    hide();
    // This runs from within closeEvent(), so the object has to outlive the call; deletion waits
    // for the event loop.
    deleteLater();
    shell.advanced_root_deiconify();
    return true;
}

void BatchWindow::save_batch_position() {
    save_window_position(shell.services().settings, this, kBatchFlag);
}

// Qt's own closing is refused in every case, because the exit function hides and deletes the
// window itself, or leaves it open when the user says no.
void BatchWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (!closing) {
        batch_window_exit_function();
    }
}

void BatchWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Accepts URLs of any kind; whether they are local files is sorted out at the drop.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void BatchWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

// Web addresses and other URLs that are no local files are skipped, and a drop with none left does
// nothing. Drops still arrive during a load, as hold_grab() leaves this window enabled; load()
// then refuses them.
void BatchWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    event->acceptProposedAction();
    if (!paths.isEmpty()) {
        load(paths);
    }
}

}  // namespace sonabrel
