/*
 * Builds the settings window, fills it from config.ini and writes each change back as the user
 * makes it. The constructor runs build(), which makes the three tabs and their controls, then
 * show_stored_values(), which puts the stored values in and only afterwards connects the controls
 * of the Jobs and Appearance tabs to their saving methods. The path rows save through a dialog
 * first, and an entry takes the new text only once store() has succeeded. The qaac64 row carries
 * extra state: support_folder follows from the stored program path, and a timer looks there every
 * second for the support files.
 */
#include "gui/tools/general_settings_window.h"

#include "core/app/links.h"
#include "core/platform/platform.h"
#include "core/settings/option_words.h"
#include "core/settings/tool_paths.h"
#include "gui/shell/dependency_check.h"
#include "gui/shell/shell.h"
#include "gui/widgets/app_services.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/desktop_opening.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/option_menu.h"
#include "gui/widgets/theme.h"
#include "gui/widgets/window_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <array>

namespace sonabrel {

namespace {

// The same text is the flag key of the "General Settings" toggle in the window location settings,
// so the two must stay equal for that toggle to govern this window.
const QString kSettingsFlag = QStringLiteral("general settings");

// One row of the Tool Paths frame. The frame title carries a space at each end for drawing, and is
// trimmed wherever it serves as an accessible name. The path member points at the settings key
// itself, so a row can both read and write its own value.
struct ToolDescription {
    const char* frame;
    const char* base_name;  // the program's file name without the platform's suffix
    const char* type_label;
    const Setting<QString>* path;
};

// The order is that of the Tool enum, and both are used as the same index: moving a line here
// without moving its enumerator would make one tool's "Set Path" button write another tool's key.
constexpr std::array<ToolDescription, 5> kTools = {{
    {" FFMPEG ", "ffmpeg", "ffmpeg", &keys::ffmpeg_path},
    {" MPV ", "mpv", "mpv", &keys::mpv_player_path},
    {" MediaInfo GUI ", "mediainfo-gui", "mediainfo", &keys::mediainfo_path},
    {" FDK-AAC ", "fdkaac", "FDK-AAC", &keys::fdkaac_path},
    {" QAAC ", "qaac64", "qaac64", &keys::qaac_path},
}};

// The result serves as the name in the dialog's title and as the pattern of its file filter, so
// the filter matches this one file name and not programs in general.
QString file_name(const ToolDescription& tool) {
    return QString::fromLatin1(tool.base_name) + platform::executable_suffix();
}

QGroupBox* outer_frame(const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setFont(theme::title_font());
    box->setProperty("centred_title", true);
    box->setAccessibleName(title.trimmed());
    return box;
}

// One tab of the notebook in the window's grey, laid out top to bottom.
QVBoxLayout* add_page(QTabWidget* notebook, const QString& title) {
    // The object name is what the window's style sheet selects the page's colour by. Callers get
    // only the layout and reach the page through its parentWidget(), which is the page because the
    // layout is installed on it.
    auto* page = new QWidget(notebook);
    page->setObjectName(QStringLiteral("settings_page"));
    notebook->addTab(page, title);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    return layout;
}

// The frames of single tools and folders: title at the top left in 9 point italics.
QGroupBox* inner_frame(const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QStringLiteral("italic_frame"));
    // The selector matches the object name set just above, so the two texts must change together
    // or the frame loses its italics.
    box->setStyleSheet(
        QStringLiteral("QGroupBox#italic_frame { font-weight: normal; font-style: italic; "
                       "font-size: 9pt; }"));
    box->setAccessibleName(title.trimmed());
    return box;
}

// The notes under the settings: light grey italics, italics alone in the desktop's colours.
void note_look(QLabel* note) {
    theme::window_sheet(note, QStringLiteral("color: lightgrey; font-style: italic;"),
                        QStringLiteral("font-style: italic;"));
}

// A button named by its text; `frame` says which of the alike buttons it is.
HoverButton* settings_button(const QString& text, const QString& frame, QWidget* parent) {
    auto* made = new HoverButton(text, parent);
    made->setAccessibleDescription(frame);
    return made;
}

}  // namespace

GeneralSettingsWindow::GeneralSettingsWindow(Shell& shell)
    : QWidget(shell.main_widget(), Qt::Window), services(shell.services()) {
    // Closing destroys the window, so it must be created with new, and a pointer to it must not be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("secondary_window"));
    setWindowTitle(tr("General Settings"));
    keyboard::secondary_window_keys(this);
    // The notebook of the program's look: grey tabs with white text, the chosen one in the window's
    // colour and a little larger, the page in the window's colour.
    theme::window_sheet(
        this, QStringLiteral(
                  "QTabWidget::pane { border: 1px solid #5a5d60; background-color: #434547; top: -1px; }"
                  "QTabWidget::tab-bar { left: 5px; }"
                  "QTabBar::tab { color: white; background-color: grey; padding: 1px 5px; margin-top: 6px; "
                  "border: 1px solid #5a5d60; border-bottom: none; }"
                  "QTabBar::tab:selected { background-color: #434547; margin-top: 5px; margin-left: -1px; "
                  "margin-right: -1px; }"
                  "QWidget#settings_page { background-color: #434547; }"));
    // The input grab: the other windows take no input while the settings are edited.
    setWindowModality(Qt::ApplicationModal);
    // The flag given here and the one closeEvent() passes to save_window_position() must be the
    // same, or the place would be saved under one name and looked up under another.
    place_window(this, services.settings, kSettingsFlag, QSize(640, 670));

    // The order matters: show_stored_values() writes through the pointers in ui and indexes
    // ui.tools, which stay null and empty until build() has run.
    build();
    show_stored_values();

    // Polling lets files that the user copies into the folder outside the program show up within
    // about a second. The first check has already run in show_stored_values(), so the label is not
    // blank until the first tick. As a child of the window, the timer ends with it.
    qaac_poll = new QTimer(this);
    qaac_poll->setObjectName(QStringLiteral("qaac_poll"));
    qaac_poll->setInterval(1000);
    connect(qaac_poll, &QTimer::timeout, this, &GeneralSettingsWindow::check_for_qaac_files);
    qaac_poll->start();
}

void GeneralSettingsWindow::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    ui.notebook = new QTabWidget(this);
    ui.notebook->setAccessibleName(tr("General Settings"));
    outer->addWidget(ui.notebook);
    QVBoxLayout* page = add_page(ui.notebook, tr(" Paths "));
    QWidget* paths = page->parentWidget();

    QGroupBox* tool_frame = outer_frame(tr(" Tool Paths "), paths);
    auto* tool_layout = new QVBoxLayout(tool_frame);
    tool_layout->setSpacing(2);
    for (int index = 0; index < static_cast<int>(kTools.size()); ++index) {
        const ToolDescription& tool = kTools[static_cast<size_t>(index)];
        const QString title = tr(tool.frame);
        QGroupBox* frame = inner_frame(title, tool_frame);
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(6, 2, 6, 4);
        ToolRow row;
        row.set_path = settings_button(tr("Set Path"), title.trimmed(), frame);
        row.entry = theme::read_only_entry(title.trimmed(), frame);
        grid->addWidget(row.set_path, 0, 0);
        // The qaac64 row has a second line with the status under columns 0 and 1 and a button in
        // each of columns 2 and 3. Its entry spans columns 1 to 3 to reach the same right edge;
        // the other rows have only columns 0 and 1.
        grid->addWidget(row.entry, 0, 1, 1, index == Qaac ? 3 : 1);
        grid->setColumnStretch(1, 20);
        // The index is captured by value. A reference to the loop variable would dangle by the
        // time the button is clicked.
        connect(row.set_path, &QPushButton::clicked, this, [this, index] { set_tool_path(Tool(index)); });
        if (index == Qaac) {
            ui.qaac_status = new QLabel(frame);
            ui.qaac_status->setObjectName(QStringLiteral("qaac_status"));
            theme::window_sheet(ui.qaac_status, QStringLiteral("color: white; background-color: #434547;"));
            // The width is measured in the label's own font, ten zeros wide, so it grows with the
            // font instead of being a fixed number of pixels.
            ui.qaac_status->setMinimumWidth(
                ui.qaac_status->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
            ui.qaac_status->setAccessibleDescription(tr("QTfiles64 status"));
            ui.download_qtfiles = settings_button(tr("Download QTfiles64"), title.trimmed(), frame);
            ui.open_qtfiles = settings_button(tr("Open QTfiles64 Directory"), title.trimmed(), frame);
            grid->addWidget(ui.qaac_status, 1, 0, 1, 2);
            grid->addWidget(ui.download_qtfiles, 1, 2);
            grid->addWidget(ui.open_qtfiles, 1, 3);
            connect(ui.download_qtfiles, &QPushButton::clicked, this, [this] {
                open_web_page_or_explain(services.desktop, services.dialogs, this,
                                         QUrl(links::kQtFilesDownload));
            });
            // support_folder is read at the click and not copied here, so the button opens the
            // folder that belongs to a qaac64 chosen later in the same session.
            connect(ui.open_qtfiles, &QPushButton::clicked, this, [this] {
                open_folder_or_explain(services.desktop, services.dialogs, this, support_folder);
            });
        }
        // One row is appended per pass, in the order of kTools; this is what makes ui.tools[tool]
        // valid for a Tool value.
        ui.tools.append(row);
        tool_layout->addWidget(frame);
    }
    ui.restart_note =
        new QLabel(tr("Changed tool paths are used from the next start of the program."), tool_frame);
    ui.restart_note->setObjectName(QStringLiteral("restart_note"));
    note_look(ui.restart_note);
    ui.restart_note->setAlignment(Qt::AlignCenter);
    tool_layout->addWidget(ui.restart_note);

    QGroupBox* save_frame = outer_frame(tr(" Save Paths "), paths);
    auto* save_layout = new QVBoxLayout(save_frame);
    // Builds one folder row and fills the given member of ui. It captures by reference, which is
    // fine only because it is called within build() and never kept.
    const auto save_row = [&](const QString& title, const Setting<QString>& folder, SaveRow& row) {
        QGroupBox* frame = inner_frame(title, save_frame);
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(6, 2, 6, 4);
        row.set_path = settings_button(tr("Set Path"), title.trimmed(), frame);
        row.entry = theme::read_only_entry(title.trimmed(), frame);
        row.reset = settings_button(tr("X"), title.trimmed(), frame);
        // It shows a sign, not words: its name says what it does.
        row.reset->setAccessibleName(tr("Reset") + QLatin1Char(' ') + title.trimmed());
        grid->addWidget(row.set_path, 0, 0);
        grid->addWidget(row.entry, 0, 1);
        grid->addWidget(row.reset, 0, 2);
        grid->setColumnStretch(1, 20);
        // The connections below outlive this call, so they copy two pointers instead of capturing
        // the parameters by reference. The entry belongs to the window, and the key is one of the
        // settings keys passed in below, not a local object.
        QLineEdit* entry = row.entry;
        const Setting<QString>* key = &folder;
        connect(row.set_path, &QPushButton::clicked, this,
                [this, key, entry] { set_save_path(*key, entry); });
        connect(row.reset, &QPushButton::clicked, this, [this, key, entry] { reset_save_path(*key, entry); });
        save_layout->addWidget(frame);
    };
    // The frame's spare height is shared out around the two rows rather than left below them.
    save_layout->addStretch(1);
    save_row(tr(" Manual/Auto Encode Path "), keys::output_path, ui.manual_auto);
    save_layout->addStretch(1);
    save_row(tr(" Batch Processing Path "), keys::batch_path, ui.batch);
    save_layout->addStretch(1);

    page->addWidget(tool_frame, 1);
    page->addWidget(save_frame, 1);
    // The order of these calls is the order of the tabs: Paths, Jobs, Appearance.
    build_jobs_tab();
    build_appearance_tab();
}

void GeneralSettingsWindow::build_appearance_tab() {
    QVBoxLayout* page = add_page(ui.notebook, tr(" Appearance "));
    QGroupBox* look_frame = outer_frame(tr(" Look "), page->parentWidget());
    auto* grid = new QGridLayout(look_frame);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(10);
    auto* label = new QLabel(tr("Look"), look_frame);
    theme::window_sheet(label, QStringLiteral("color: white;"));
    ui.look = new OptionMenu(look_frame);
    ui.look->setAccessibleName(tr("Look"));
    // In the order of the Look values.
    ui.look->addItem(tr("Sonabrel"));
    ui.look->addItem(tr("Desktop"));
    label->setBuddy(ui.look);
    ui.look_note = new QLabel(tr("Sonabrel: the program's own dark look. Desktop: the style and colours of "
                                 "your desktop, light or dark as you chose them there."),
                              look_frame);
    ui.look_note->setObjectName(QStringLiteral("restart_note"));
    note_look(ui.look_note);
    ui.look_note->setWordWrap(true);
    grid->addWidget(label, 0, 0);
    grid->addWidget(ui.look, 0, 1);
    // Column 2 holds no control of its own and takes the spare width, which keeps the label and
    // the menu together on the left. The note spans all three columns so that it can wrap over the
    // full width.
    grid->setColumnStretch(2, 1);
    grid->addWidget(ui.look_note, 1, 0, 1, 3);
    page->addWidget(look_frame);
    page->addStretch(1);
}

void GeneralSettingsWindow::set_look(int index) {
    // The menu's index stands for the Look value, as in show_stored_values(). Whatever is not the
    // Desktop index becomes Sonabrel, including the -1 a combo box reports when nothing is
    // selected.
    const Look look = index == static_cast<int>(Look::Desktop) ? Look::Desktop : Look::Sonabrel;
    // The windows change at once; should config.ini refuse the word, the next start is in the
    // look the file holds, and the user has been told.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        theme::apply(*app, look);
    }
    // This goes through set(), like the tags setting, and not through store(), which the paths and
    // the job count use. After a refused write the menu and the open windows keep the new look for
    // this session.
    const Status status = services.settings.set(keys::look, look);
    if (!status.ok()) {
        services.dialogs.show_error(
            this, tr("Error"),
            tr("The setting was not saved, config.ini is unchanged:\n\n%1").arg(status.error()));
    }
}

void GeneralSettingsWindow::build_jobs_tab() {
    QVBoxLayout* page = add_page(ui.notebook, tr(" Jobs "));
    QWidget* jobs = page->parentWidget();
    QGroupBox* manager_frame = outer_frame(tr(" Job Manager "), jobs);
    auto* grid = new QGridLayout(manager_frame);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(10);
    auto* label = new QLabel(tr("Simultaneous jobs"), manager_frame);
    theme::window_sheet(label, QStringLiteral("color: white;"));
    ui.simultaneous_jobs = new QSpinBox(manager_frame);
    ui.simultaneous_jobs->setAccessibleName(tr("Simultaneous jobs"));
    // The lower end of 1 means that the box cannot ask for a run with no jobs at all. The upper
    // end comes from the same call as the number in the note below, so the two agree.
    ui.simultaneous_jobs->setRange(1, simultaneous_jobs_limit());
    ui.simultaneous_jobs->setMinimumWidth(
        ui.simultaneous_jobs->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
    label->setBuddy(ui.simultaneous_jobs);
    // The last argument of tr() replaces %n and also picks the plural form in a translation, which
    // is why the number is not inserted with arg().
    ui.simultaneous_jobs_note =
        new QLabel(tr("How many queued jobs \"Start All Jobs\" runs at the same time, from 1 to %n (the "
                      "number of processor cores of this computer). Changes count from the next list run.",
                      nullptr, simultaneous_jobs_limit()),
                   manager_frame);
    ui.simultaneous_jobs_note->setObjectName(QStringLiteral("restart_note"));
    note_look(ui.simultaneous_jobs_note);
    ui.simultaneous_jobs_note->setWordWrap(true);
    grid->addWidget(label, 0, 0);
    grid->addWidget(ui.simultaneous_jobs, 0, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(ui.simultaneous_jobs_note, 1, 0, 1, 3);
    page->addWidget(manager_frame);

    QGroupBox* output_frame = outer_frame(tr(" Output "), jobs);
    auto* output_grid = new QGridLayout(output_frame);
    output_grid->setContentsMargins(10, 10, 10, 10);
    ui.keep_tags = new QCheckBox(tr("Keep tags and cover art"), output_frame);
    ui.keep_tags->setAccessibleName(ui.keep_tags->text());
    theme::window_sheet(ui.keep_tags, QStringLiteral("color: white;"));
    theme::window_coloured_indicator(ui.keep_tags);
    ui.keep_tags_note = new QLabel(
        tr("Converted files keep the input's tags (title, artist, album, track number and the others), "
           "the chosen track's own title and language, the chapters where the output format holds "
           "them, and the cover picture in MP3, FLAC, M4A and MP4 files. AC3, E-AC3 and DTS files hold "
           "none of them, and FDK-AAC and QAAC get the audio alone. Changes count from the next job."),
        output_frame);
    ui.keep_tags_note->setObjectName(QStringLiteral("restart_note"));
    note_look(ui.keep_tags_note);
    ui.keep_tags_note->setWordWrap(true);
    output_grid->addWidget(ui.keep_tags, 0, 0);
    output_grid->addWidget(ui.keep_tags_note, 1, 0);
    page->addWidget(output_frame);
    page->addStretch(1);
}

// Connected to toggled, so it runs for a click and for the keyboard alike. show_stored_values()
// blocks that signal while it fills the box, so opening the window does not come through here.
void GeneralSettingsWindow::set_keep_tags(bool keep) {
    // The program's copy takes it too, so the next command keeps (or drops) the tags.
    const Status status = services.settings.set(keys::keep_tags, keep);
    if (!status.ok()) {
        services.dialogs.show_error(
            this, tr("Error"),
            tr("The setting was not saved, config.ini is unchanged:\n\n%1").arg(status.error()));
    }
}

// A spin box reports each value while the user is still typing. With a limit of 12 or more, typing
// 12 into the emptied box reports 1 and then 12, and both are stored in turn.
void GeneralSettingsWindow::set_simultaneous_jobs(int jobs) {
    if (!store({{keys::simultaneous_jobs, jobs}})) {
        // The box shows what the file holds.
        const QSignalBlocker quiet(ui.simultaneous_jobs);
        ui.simultaneous_jobs->setValue(services.settings.read(keys::simultaneous_jobs));
    }
}

namespace {

// A stored path as the entries show it: without its quotes, absolute, in native form.
QString shown_tool(const Workspace& workspace, const QString& stored) {
    // An empty result is handed on as an empty text, so a tool without a path gets a blank entry.
    // Otherwise cleanPath() folds the dots: "/opt/tools/../mpv/mpv" is shown as "/opt/mpv/mpv".
    const QString path = resolve_tool(workspace, stored);
    return path.isEmpty() ? QString() : platform::native(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

}  // namespace

// Fills the controls from a single reading of config.ini, so the values shown belong to one state
// of the file. The blockers and the unique connections let it run again on a live window: filling
// would not save anything through the controls, and a change would not be saved twice.
void GeneralSettingsWindow::show_stored_values() {
    const Workspace& workspace = services.workspace;
    const IniDocument config = services.settings.read_file(IniFile::Config);
    for (int index = 0; index < static_cast<int>(kTools.size()); ++index) {
        const Setting<QString>& path = *kTools[static_cast<size_t>(index)].path;
        const QString stored = value_in(config, path);
        QLineEdit* entry = ui.tools[index].entry;
        // Only these two encoders are tested for being present. The other three rows show their
        // stored path even if the program is no longer there.
        if (index == FdkAac || index == Qaac) {
            // An encoder that was removed is forgotten at once, so nothing offers it any more; a
            // file that refuses only means it is forgotten at the next opening.
            if (!stored.isEmpty() && !tool_exists(workspace, stored)) {
                // This calls the settings service and not the window's own store(), which would
                // open an error dialog while the window is still being constructed.
                static_cast<void>(services.settings.store(path, QString()));
            }
            // The local copy still holds the old path after the key was emptied, and the test is
            // made on that copy. A removed encoder therefore reads "Not Installed" whether or not
            // the write above succeeded.
            entry->setText(tool_exists(workspace, stored) ? shown_tool(workspace, stored)
                                                          : tr("Not Installed"));
            continue;
        }
        entry->setText(shown_tool(workspace, stored));
    }
    // The marker for the input file's directory has to be compared first, or it would be turned
    // into a path like a folder name. A relative folder counts from the workspace root: with the
    // root "/work", a stored "out/../aac" is shown as "/work/aac". An absolute one keeps its own
    // root.
    const auto show_folder = [&](const Setting<QString>& folder, QLineEdit* entry) {
        const QString stored = value_in(config, folder);
        entry->setText(stored == kFileInputDirectory ? tr("File Input Directory")
                                                     : platform::native(QDir::cleanPath(
                                                           QDir(workspace.root()).absoluteFilePath(stored))));
    };
    show_folder(keys::output_path, ui.manual_auto.entry);
    show_folder(keys::batch_path, ui.batch.entry);
    {
        // setValue() brings a number outside the range to its nearest end. Should 16 arrive where
        // the limit is 8, the box shows 8, and with the signal blocked the file keeps what it had.
        const QSignalBlocker quiet(ui.simultaneous_jobs);
        ui.simultaneous_jobs->setValue(value_in(config, keys::simultaneous_jobs));
    }
    // Connected after the first filling, so that only later changes reach the saving method.
    connect(ui.simultaneous_jobs, &QSpinBox::valueChanged, this,
            &GeneralSettingsWindow::set_simultaneous_jobs, Qt::UniqueConnection);
    {
        const QSignalBlocker quiet(ui.keep_tags);
        ui.keep_tags->setChecked(value_in(config, keys::keep_tags));
    }
    connect(ui.keep_tags, &QCheckBox::toggled, this, &GeneralSettingsWindow::set_keep_tags,
            Qt::UniqueConnection);
    {
        const QSignalBlocker quiet(ui.look);
        ui.look->setCurrentIndex(static_cast<int>(value_in(config, keys::look)));
    }
    connect(ui.look, &QComboBox::currentIndexChanged, this, &GeneralSettingsWindow::set_look,
            Qt::UniqueConnection);
    // This comes after the loop above, which may just have emptied the qaac64 key that it reads.
    update_qaac_file_paths();
}

// The changes in the list go to the settings service in one call, so keys that belong together are
// passed together. The user has already been told of a failure when false comes back; callers only
// have to leave their controls as they were.
bool GeneralSettingsWindow::store(const QList<SettingChange>& changes) {
    const Status status = services.settings.store(changes);
    if (!status.ok()) {
        services.dialogs.show_error(
            this, tr("Error"),
            tr("The setting was not saved, config.ini is unchanged:\n\n%1").arg(status.error()));
    }
    return status.ok();
}

// Asks for the program, checks the path, stores it and only then touches the window. Cancelling, a
// refused path and a failed write each return early with the entry unchanged.
void GeneralSettingsWindow::set_tool_path(Tool tool) {
    const ToolDescription& description = kTools[static_cast<size_t>(tool)];
    const QString name = file_name(description);
    // The entry may hold "Not Installed" or nothing at all instead of a path. Neither is absolute,
    // so the dialog then starts at the workspace root, as it does when the old folder is gone.
    const QFileInfo shown(QDir::fromNativeSeparators(ui.tools[tool].entry->text()));
    const QString start =
        shown.isAbsolute() && shown.dir().exists() ? shown.absolutePath() : services.workspace.root();
    const QString chosen = services.dialogs.open_file(
        this, tr("Select Location to \"%1\"").arg(name), start,
        QStringLiteral("%1 (%2)").arg(QLatin1String(description.type_label), name));
    if (chosen.isEmpty()) {
        return;
    }
    // The stored form keeps Qt's forward slashes; the native form is made only for the entry and
    // the error message.
    const QString program = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    // Tool paths are stored between double quotes and read with every double quote removed, so a
    // path that holds one could never be read back.
    if (program.contains(QLatin1Char('"'))) {
        // The two-argument arg() fills both places in one pass, so a path that itself contains
        // "%1" is shown as it is.
        services.dialogs.show_error(
            this, tr("Error"),
            tr("The path of \"%1\" holds a double quote, which a tool path cannot hold:\n\n%2\n\n"
               "Rename the file or its folder and choose it again.")
                .arg(name, platform::native(program)));
        return;
    }
    // The support folder lies beside the program: "/opt/qaac/qaac64" gives "/opt/qaac/QTfiles64".
    // update_qaac_file_paths() builds it by the same rule, so the folder name must be the same in
    // both places.
    const QString support = QFileInfo(program).absoluteDir().filePath(QStringLiteral("QTfiles64"));
    // qaac64 and its support folder change together or not at all.
    QList<SettingChange> changes{{*description.path, quote_path(program)}};
    if (tool == Qaac) {
        changes.append({keys::qaac_qt_path, quote_path(support)});
    }
    const bool stored = store(changes);
    if (!stored) {
        return;
    }
    ui.tools[tool].entry->setText(platform::native(program));
    // A new qaac64 moves the support folder too, so the folder and the status label are brought up
    // to date at once. It must follow the successful store(), because the method reads the path
    // from the settings.
    if (tool == Qaac) {
        update_qaac_file_paths();
    }
}

// Works out support_folder anew: the bundled folder in the workspace while no qaac64 is stored,
// otherwise QTfiles64 beside the stored program.
void GeneralSettingsWindow::update_qaac_file_paths() {
    const Workspace& workspace = services.workspace;
    const QString stored = services.settings.read(keys::qaac_path);
    support_folder =
        stored.isEmpty()
            ? workspace.path(bundled_qt_folder())
            : QFileInfo(resolve_tool(workspace, stored)).absoluteDir().filePath(QStringLiteral("QTfiles64"));
    // mkpath() also makes missing parents and succeeds if the folder is already there. Its result
    // is not needed: in a folder that could not be made, the check that follows finds no files and
    // reports them missing.
    QDir().mkpath(support_folder);
    check_for_qaac_files();
}

void GeneralSettingsWindow::check_for_qaac_files() {
    const QDir folder(support_folder);
    bool ready = true;
    for (const QString& file : qaac_support_files()) {
        // Once one file is missing, the left side is false and the rest are no longer looked up on
        // disk. isFile() is false for a folder of the right name, so that counts as missing too.
        ready = ready && QFileInfo(folder.filePath(file)).isFile();
    }
    ui.qaac_status->setText(ready ? tr("Status: Ready") : tr("Status: Missing QTFiles"));
}

void GeneralSettingsWindow::set_save_path(const Setting<QString>& folder_key, QLineEdit* entry) {
    // After a reset the entry holds the words "File Input Directory" and not a path; these are not
    // absolute, so the dialog starts at the workspace root.
    const QFileInfo shown(QDir::fromNativeSeparators(entry->text()));
    const QString start =
        shown.isAbsolute() && shown.isDir() ? shown.absoluteFilePath() : services.workspace.root();
    const QString chosen = services.dialogs.choose_folder(this, tr("Output Path Manual/Auto"), start);
    if (chosen.isEmpty()) {
        return;
    }
    // Unlike a tool path, a folder is stored in native form and without quotes, and the entry
    // shows exactly the stored text.
    const QString folder = platform::native(QDir::cleanPath(QFileInfo(chosen).absoluteFilePath()));
    if (store({{folder_key, folder}})) {
        entry->setText(folder);
    }
}

void GeneralSettingsWindow::reset_save_path(const Setting<QString>& folder_key, QLineEdit* entry) {
    if (!services.dialogs.ask_yes_no(this, tr("Prompt"), tr("Reset path to directory of input file?"))) {
        return;
    }
    // The fixed marker is stored while the entry shows a translated text. Storing the translation
    // would break the comparison in show_stored_values() and turn it into a folder name.
    if (store({{folder_key, kFileInputDirectory}})) {
        entry->setText(tr("File Input Directory"));
    }
}

void GeneralSettingsWindow::closeEvent(QCloseEvent* event) {
    // The place is read while the window still exists; with the delete-on-close attribute it is
    // destroyed after an accepted close.
    save_window_position(services.settings, this, kSettingsFlag);
    QWidget::closeEvent(event);
}

}  // namespace sonabrel
