/*
 * Builds the main window and keeps its controls in step with the job being prepared. The
 * constructor works in order: tool paths, menus, layout, the state without input, the signal
 * connections and finally the codec window host. Buttons, codec selector and file reading share
 * one status bar and clear it when they are done. set_encoder() writes the job's encoder and the
 * selector together, and both reset methods here go through it.
 */
#include "gui/shell/main_window.h"

#include "core/codecs/codec_registry.h"
#include "core/settings/config_params.h"
#include "core/source/media_reader.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/codec_window_host.h"
#include "gui/source/stream_viewer.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/option_menu.h"
#include "gui/widgets/theme.h"
#include "gui/widgets/window_placement.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <algorithm>

namespace sonabrel {

namespace {

QGroupBox* main_frame(const QString& title, QWidget* parent, bool centred = false) {
    auto* box = new QGroupBox(title, parent);
    box->setFont(theme::title_font());
    box->setAccessibleName(title);
    box->setProperty("centred_title", centred);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return box;
}

QGridLayout* compact(QGridLayout* layout) {
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(4);
    return layout;
}

// The codec selector keeps its colours on hover and writes its own status text.
class CodecSelector : public OptionMenu {
public:
    // The label must not be null, since the hover handlers use it unchecked; it is not owned here.
    CodecSelector(QLabel* status, QWidget* parent) : OptionMenu(parent), status_bar(status) {
        setToolTip(tip());
        setAccessibleDescription(tip());
    }
    // The translation context is named outright because this class has no Q_OBJECT, so a plain
    // tr() would look the text up under a base class.
    static QString tip() { return QCoreApplication::translate("MainWindow", "Select Audio Codec..."); }

protected:
    void enterEvent(QEnterEvent* event) override {
        status_bar->setText(tip());
        OptionMenu::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        status_bar->clear();
        OptionMenu::leaveEvent(event);
    }

private:
    QLabel* status_bar;
};

}  // namespace

MainWindow::MainWindow(const AppServices& services, QWidget* parent) : QMainWindow(parent), app(services) {
    setWindowTitle(kMainWindowTitle);
    // Without this Qt delivers no drag or drop events to the window, and dragEnterEvent() and
    // dropEvent() would not run.
    setAcceptDrops(true);

    // Placement: stored position when remembered, otherwise 570 x 325 centred.
    place_window(this, app.settings.held(IniFile::Config), QStringLiteral("sonabrel"), QSize(570, 325));

    run_tool_fixups();

    streams = std::make_unique<StreamViewerHost>(app.settings, app.desktop, app.probe, this);
    build_menus();
    bind_options();
    build_layout();
    // Has to follow build_layout(), because it uses the selector, buttons and entries made there.
    apply_no_input_state();
    connect_reader();
    connect_queue_controls();
    connect_batch_controls();

    codec_host = new CodecWindowHost(*this, this);
    connect(this, &MainWindow::codec_settings_requested, codec_host, [this] {
        // Set before the job is handed over, so the draft reaches the host in single mode whatever
        // mode it held before.
        job.batch_mode = BatchMode::Single;
        codec_host->openaudiowindow(job, this);
    });
    connect(codec_host, &CodecWindowHost::gotosavefile_requested, this, &MainWindow::gotosavefile);
    connect(codec_host, &CodecWindowHost::view_audio_tracks_requested, this,
            &MainWindow::show_streams_mediainfo);
}

// Defined here rather than in the header, where StreamViewerHost is just declared: the unique_ptr
// needs the complete type to delete it.
MainWindow::~MainWindow() = default;

void MainWindow::connect_reader() {
    // Reading a file can take a moment (a large file on a slow disk, or a damaged one until the
    // limit refuses it): the window says so meanwhile.
    connect(&app.probe, &MediaReader::reading_started, this, [this](const QString& path) {
        // Cut at the bar's edge, never widening the window (the bar's size policy).
        ui.status_bar->setText(tr("Reading %1 ...").arg(QFileInfo(path).fileName()));
        // Draws the text at once. setText() merely schedules a paint, which would wait for the
        // event loop while a file is being read.
        ui.status_bar->repaint();
    });
    connect(&app.probe, &MediaReader::reading_finished, this, [this] { ui.status_bar->clear(); });
}

void MainWindow::run_tool_fixups() {
    // Failures are the start-up message's business (config.ini could not be written); the
    // program goes on with the repaired paths in memory.
    SettingsService& settings = app.settings;
    static_cast<void>(fix_fdkaac_path(settings));
    static_cast<void>(fix_qaac_path(settings));
    ToolPaths& tools = settings.tools();
    // Read after the two fixes, so the tool paths in force take what the fixes left in the
    // settings. The mpv path has no fix here and is copied as stored.
    tools.fdkaac = settings.value(keys::fdkaac_path);
    tools.qaac = settings.value(keys::qaac_path);
    tools.mpv_player = settings.value(keys::mpv_player_path);
}

void MainWindow::build_layout() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(3);
    // Rows 0 to 3 share spare height equally; row 4, the status bar, has no stretch and keeps its
    // own height.
    for (int i = 0; i < 4; ++i) {
        grid->setRowStretch(i, 1);
        grid->setColumnStretch(i, 1);
    }

    // Made before the buttons and the selector, which are given this pointer, although it joins
    // the grid last.
    ui.status_bar = new QLabel(central);
    ui.status_bar->setObjectName(QLatin1String(theme::kStatusBar));
    ui.status_bar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.status_bar->setAccessibleDescription(tr("Status"));
    // A text never widens the window: a long file name is cut at the bar's edge instead.
    ui.status_bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto make_button = [&](const QString& text, const QString& status, QWidget* parent) {
        auto* button = new HoverButton(text, parent);
        button->set_status_text(ui.status_bar, status);
        return button;
    };

    // Row 0: Input.
    QGroupBox* input_frame = main_frame(tr("Input"), central);
    auto* input_grid = compact(new QGridLayout(input_frame));
    ui.input = make_button(tr("Input"), tr("Open input menu or drag and drop a file..."), input_frame);
    ui.input->setContextMenuPolicy(Qt::CustomContextMenu);
    build_input_popup();
    ui.input_entry = theme::read_only_entry(tr("Input"), input_frame);
    input_grid->addWidget(ui.input, 0, 0);
    input_grid->addWidget(ui.input_entry, 0, 1, 1, 3);
    input_grid->setColumnStretch(1, 1);
    input_grid->setColumnStretch(2, 1);
    input_grid->setColumnStretch(3, 1);
    grid->addWidget(input_frame, 0, 0, 1, 4);
    // A left click, the keyboard and a right click lead to the same menu; the slot takes no
    // arguments, so Qt drops the position the second signal carries.
    connect(ui.input, &QPushButton::clicked, this, &MainWindow::input_popup_menu);
    connect(ui.input, &QWidget::customContextMenuRequested, this, &MainWindow::input_popup_menu);

    // Row 1: Display Command and the codec selector.
    ui.display_command = make_button(tr("Display\nCommand"), tr("Display command-line..."), central);
    grid->addWidget(ui.display_command, 1, 0);
    QGroupBox* codec_frame = main_frame(tr("Codec Settings"), central, true);
    auto* codec_grid = compact(new QGridLayout(codec_frame));
    ui.codec_selector = new CodecSelector(ui.status_bar, codec_frame);
    ui.codec_selector->addItems(codec_labels());
    ui.codec_selector->setMinimumContentsLength(7);
    ui.codec_selector->setAccessibleName(tr("Select Audio Codec"));
    ui.codec_settings =
        make_button(tr("Codec Settings"), tr("Configure selected audio codec.."), codec_frame);
    codec_grid->addWidget(ui.codec_selector, 0, 0, 1, 2);
    codec_grid->addWidget(ui.codec_settings, 0, 2);
    grid->addWidget(codec_frame, 1, 1, 1, 3);

    // Row 2: Output.
    QGroupBox* output_frame = main_frame(tr("Output"), central);
    auto* output_grid = compact(new QGridLayout(output_frame));
    ui.save_file = make_button(tr("Save File"), tr("Specify save location..."), output_frame);
    ui.output_entry = theme::read_only_entry(tr("Output"), output_frame);
    output_grid->addWidget(ui.save_file, 0, 0);
    output_grid->addWidget(ui.output_entry, 0, 1, 1, 3);
    output_grid->setColumnStretch(1, 1);
    output_grid->setColumnStretch(2, 1);
    output_grid->setColumnStretch(3, 1);
    grid->addWidget(output_frame, 2, 0, 1, 4);

    // Row 3: Job Control.
    QGroupBox* job_frame = main_frame(tr("Job Control"), central);
    auto* job_grid = compact(new QGridLayout(job_frame));
    ui.auto_encode =
        make_button(tr("Auto Encode:\nLast Used Options"), tr("Right click for more options..."), job_frame);
    ui.add_to_jobs = make_button(tr("Add to Jobs List"), tr("Add configured job to jobs list..."), job_frame);
    ui.start_job = make_button(tr("Start Job"), tr("Start job.."), job_frame);
    job_grid->addWidget(ui.auto_encode, 0, 0);
    job_grid->addWidget(ui.add_to_jobs, 0, 1, 1, 2);
    job_grid->addWidget(ui.start_job, 0, 3);
    for (int i = 0; i < 4; ++i) {
        job_grid->setColumnStretch(i, 1);
    }
    grid->addWidget(job_frame, 3, 0, 1, 4);
    // Hovering the Auto Encode button arms its right-click menu; leaving disarms it.
    connect(ui.auto_encode, &HoverButton::hover_changed, this,
            [this](bool inside) { rightclick_armed = inside; });
    ui.auto_encode->installEventFilter(this);

    // activated comes from a user's pick, not from setCurrentIndex(), so set_encoder() can change
    // the selector without running encoder_changed(). Picking the entry already shown emits it as
    // well.
    connect(ui.codec_selector, &QComboBox::activated, this,
            [this](int index) { encoder_changed(ui.codec_selector->itemText(index)); });
    // Signal to signal: the constructor connects codec_settings_requested to the codec window
    // host.
    connect(ui.codec_settings, &QPushButton::clicked, this, &MainWindow::codec_settings_requested);
    connect(ui.save_file, &QPushButton::clicked, this, &MainWindow::file_save);

    // Row 4: the status bar.
    grid->addWidget(ui.status_bar, 4, 0, 1, 4);
}

// Without an input nothing can be configured or started, so the selector and six buttons are
// disabled and both entries emptied. The Input button stays usable as the way out of this state.
void MainWindow::apply_no_input_state() {
    set_encoder(kSetCodec);
    ui.codec_selector->setEnabled(false);
    for (HoverButton* button : {ui.codec_settings, ui.save_file, ui.display_command, ui.add_to_jobs,
                                ui.start_job, ui.auto_encode}) {
        button->setEnabled(false);
    }
    ui.input_entry->clear();
    ui.output_entry->clear();
}

void MainWindow::set_encoder(const QString& value) {
    // Stored before the lookup, so the job takes the value whether or not the selector has an
    // entry for it.
    job.encoder = value;
    const int index = ui.codec_selector->findText(value);
    if (index >= 0) {
        ui.codec_selector->setCurrentIndex(index);
        return;
    }
    // "Set Codec" and "None" are not codecs: the selector shows them without offering them.
    ui.codec_selector->setPlaceholderText(value);
    // A combo box draws its placeholder only while no entry is current. With "Set Codec",
    // findText() gives -1, the text becomes the placeholder and the index is cleared to reveal it.
    ui.codec_selector->setCurrentIndex(-1);
}

QString MainWindow::encoder_shown() const {
    // The index is tested first because an old placeholder stays stored after a codec is chosen:
    // with "FDK-AAC" current it may still hold "Set Codec".
    return ui.codec_selector->currentIndex() >= 0 ? ui.codec_selector->currentText()
                                                  : ui.codec_selector->placeholderText();
}

// A label not in the list is ignored. Disabling an entry keeps it listed but stops the user from
// picking it; it does not change the current entry, so a codec already shown remains shown.
void MainWindow::set_codec_entry_enabled(const QString& label, bool enabled) {
    auto* model = qobject_cast<QStandardItemModel*>(ui.codec_selector->model());
    const int index = ui.codec_selector->findText(label);
    if (model && index >= 0) {
        model->item(index)->setEnabled(enabled);
    }
}

// False means either that the entry is disabled or that the label is not in the list.
bool MainWindow::codec_entry_enabled(const QString& label) const {
    const auto* model = qobject_cast<const QStandardItemModel*>(ui.codec_selector->model());
    const int index = ui.codec_selector->findText(label);
    return model && index >= 0 && model->item(index)->isEnabled();
}

void MainWindow::hide_all_toplevels() {
    secondaries.hide_all();
}

void MainWindow::open_all_toplevels() {
    secondaries.show_all();
}

void MainWindow::advanced_root_deiconify() {
    // A minimised window still counts as visible and takes this branch. Just the minimised flag is
    // removed, so a window that was maximised before comes back maximised.
    if (isVisible()) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
        return;
    }
    // A hidden window is shown minimised and then restored. Unlike the branch above, showNormal()
    // also drops a maximised or full-screen state.
    showMinimized();
    showNormal();
}

// A milder reset than apply_no_input_state(): it leaves the selector and Auto Encode as they are
// and keeps the input and output texts.
void MainWindow::set_fresh_launch_for_auto_encode() {
    set_encoder(kSetCodec);
    for (HoverButton* button :
         {ui.codec_settings, ui.add_to_jobs, ui.start_job, ui.display_command, ui.save_file}) {
        button->setEnabled(false);
    }
}

}  // namespace sonabrel
