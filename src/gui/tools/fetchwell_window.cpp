/*
 * Lets the user paste a link, looks up its title, picks a format and folder, and starts downloads
 * that each get their own progress window. Adding a link starts an asynchronous title lookup; its
 * end stores the title and frees the buttons again. Start Job needs a folder to have been chosen
 * once and no lookup to be running, and update_start_job() is where that rule is applied. Starting
 * a job gathers the current menu choices into options and hands the new run to a progress window.
 * Closing this window asks first, then cancels the open downloads and drops a pending lookup.
 */
#include "gui/tools/fetchwell_window.h"

#include "core/download/download_run.h"
#include "core/settings/tool_paths.h"
#include "gui/tools/download_progress_window.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/option_menu.h"
#include "gui/widgets/theme.h"
#include "gui/widgets/window_placement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace sonabrel {

namespace {

// The rules match widgets by object name, so the helpers below must set exactly these names. The
// hovered rule depends on a property of that name on the button, not on Qt's own hover state.
const char* const kStyle = R"(
QWidget#fetchwell_window { background-color: #434547; }
QGroupBox#fetchwell_frame {
    color: white; background-color: #434547; border: 3px groove #5a5d60; margin-top: 1.2em; padding-top: 4px;
}
QGroupBox#fetchwell_frame::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: white; }
QPushButton#fetchwell_button { color: white; background-color: #8b0000; border: 3px outset #5c0000; }
QPushButton#fetchwell_button[hovered="true"] { background-color: grey; }
QPushButton#fetchwell_button:disabled { color: #b7a0a0; }
QPushButton#fetchwell_button:focus, QComboBox#fetchwell_menu:focus { border-color: #3498db; }
QComboBox#fetchwell_menu { color: white; background-color: #23272A; }
QComboBox#fetchwell_menu:hover { background-color: grey; }
QCheckBox#fetchwell_mode { color: white; background-color: #434547; }
QLabel#fetchwell_text { color: white; }
)";

// The %1 takes the text colour: grey while the hint is shown, black for the user's own text.
const char* const kLinkTextStyle = "QPlainTextEdit { background-color: white; color: %1; border: 1px solid #23272A; }";

// This is put into the field as real text, not as a Qt placeholder, so toPlainText() returns it.
// Code that reads the field must ask showing_hint() first.
const QString kHint = QStringLiteral("Right Click or 'Ctrl + V'");

QGroupBox* frame(const QString& title, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QStringLiteral("fetchwell_frame"));
    box->setFont(theme::title_font());
    box->setAccessibleName(title.trimmed());
    return box;
}

HoverButton* button(const QString& text, QWidget* parent) {
    auto* made = new HoverButton(text, parent);
    made->setObjectName(QStringLiteral("fetchwell_button"));
    made->setFont(QApplication::font());
    return made;
}

QComboBox* option_menu(const QList<download::Choice>& choices, const QString& current, const QString& name,
                       QWidget* parent) {
    auto* menu = new OptionMenu(parent);
    menu->setObjectName(QStringLiteral("fetchwell_menu"));
    menu->setAccessibleName(name);
    for (const download::Choice& entry : choices) {
        menu->addItem(entry.label);
    }
    // The items must exist by now: a menu that is not editable ignores a text it cannot find and
    // would stay on its first entry.
    menu->setCurrentText(current);
    // The format labels are long sentences: the menu takes the width of its column, not of its
    // longest entry (its open list shows them whole).
    menu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    menu->setMinimumContentsLength(10);
    return menu;
}

QCheckBox* mode_button(const QString& text, QWidget* parent) {
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QStringLiteral("fetchwell_mode"));
    check->setFont(QFont(QStringLiteral("Helvetica"), 12));
    // The label may be broken over two lines; its accessible name is one line, so "Best Video +
    // Audio\nMuxed File" becomes "Best Video + Audio Muxed File".
    check->setAccessibleName(QString(text).replace(u'\n', u' '));
    return check;
}

}  // namespace

QString fetchwell_idle_prompt() {
    return QStringLiteral("Please Paste Link Above and Select \"Add Link\"");
}

LinkTextField::LinkTextField(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("link_text"));
    setAccessibleName(QStringLiteral("Paste Link"));
    setFont(QFont(QStringLiteral("Times New Roman"), 14));
    setWordWrapMode(QTextOption::WordWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of typing a tab character into the link.
    setTabChangesFocus(true);
    // Exactly one line of text plus frame and document margin on both sides: a spacing of 21, a
    // frame of 1 and a margin of 4 give 21 + 2 + 8 = 31. The font must be set before this, since
    // the spacing depends on it.
    const int height = fontMetrics().lineSpacing() + 2 * frameWidth() + 2 * static_cast<int>(document()->documentMargin());
    setFixedHeight(height);
    show_hint();
}

void LinkTextField::show_hint() {
    setPlainText(kHint);
    theme::window_sheet(this, QString::fromLatin1(kLinkTextStyle).arg(QStringLiteral("grey")),
                        QStringLiteral("QPlainTextEdit { color: grey; }"));
    hint_shown = true;
}

// Text, colour and flag change together here and in show_hint(), so the flag keeps telling whether
// the field holds the hint.
void LinkTextField::clear_text() {
    clear();
    theme::window_sheet(this, QString::fromLatin1(kLinkTextStyle).arg(QStringLiteral("black")));
    hint_shown = false;
}

void LinkTextField::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Emitted before the base class handles the press, so the window has already emptied the
        // field when the cursor is placed. This happens on each left click, not just the first.
        emit left_clicked();
    }
    QPlainTextEdit::mousePressEvent(event);
}

void LinkTextField::contextMenuEvent(QContextMenuEvent* event) {
    // The base class is not called, so the standard edit menu stays away and the window can open
    // its own at this screen position.
    emit right_clicked(event->globalPos());
}

void LinkTextField::insertFromMimeData(const QMimeData* source) {
    // Pasting with the keyboard before the field was ever clicked replaces the hint.
    if (hint_shown) {
        clear_text();
    }
    QPlainTextEdit::insertFromMimeData(source);
}

// The settings are used only during construction: the workspace is copied and the FFmpeg path is
// read once, so a later change of that setting does not reach a window that is already open. The
// dialogs and the desktop are held by reference and must outlive the window.
FetchwellWindow::FetchwellWindow(const SettingsService& settings, Dialogs& dialogs, Desktop& desktop,
                                 QWidget* main_window, const QString& program)
    : QWidget(main_window, Qt::Window),
      workspace(settings.workspace()),
      dialogs(dialogs),
      desktop(desktop),
      program(program) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("fetchwell_window"));
    theme::window_sheet(this, QString::fromLatin1(kStyle));
    setWindowTitle(kFetchwellTitle);
    keyboard::secondary_window_keys(this);
    // FFmpeg as configured when the window opens, for merging and conversion.
    ffmpeg_stored = settings.read(keys::ffmpeg_path);
    build_layout();
    setGeometry(centred_rect(QSize(610, 500)));
}

FetchwellWindow::~FetchwellWindow() = default;

// Lays out five rows over four columns: link, input, options, folder and start. The initial states
// are set here as well: muxed mode with the audio menu off, and Save Directory and Start Job
// disabled until a link has been added and a folder chosen.
void FetchwellWindow::build_layout() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 6, 10, 10);
    for (int column = 0; column < 4; ++column) {
        grid->setColumnStretch(column, 1);
    }
    for (int row = 0; row < 5; ++row) {
        grid->setRowStretch(row, 1);
    }

    QGroupBox* paste = frame(tr(" Paste Link "), this);
    auto* paste_grid = new QGridLayout(paste);
    link_field = new LinkTextField(paste);
    add_link = button(tr("Add Link"), paste);
    link_shown = theme::read_only_entry(tr("Link"), paste);
    paste_grid->addWidget(link_field, 0, 0, 1, 3);
    paste_grid->addWidget(add_link, 1, 0);
    paste_grid->addWidget(link_shown, 1, 1, 1, 2);
    paste_grid->setColumnStretch(1, 1);
    paste_grid->setColumnStretch(2, 1);
    grid->addWidget(paste, 0, 0, 1, 4);

    paste_menu = new QMenu(this);
    paste_menu->setAccessibleName(tr("Paste Link"));
    QAction* paste_action = paste_menu->addAction(tr("Paste"));
    connect(paste_action, &QAction::triggered, this, &FetchwellWindow::paste_clipboard);
    keyboard::give_access_keys(paste_menu);
    connect(link_field, &LinkTextField::left_clicked, this, &FetchwellWindow::remove_text);
    connect(link_field, &LinkTextField::right_clicked, this,
            [this](const QPoint& position) { paste_menu->popup(position); });

    QGroupBox* input_frame = frame(tr(" Input "), this);
    auto* input_layout = new QGridLayout(input_frame);
    input = new QLabel(fetchwell_idle_prompt(), input_frame);
    input->setObjectName(QStringLiteral("fetchwell_text"));
    input->setFont(QFont(QStringLiteral("Helvetica"), 10));
    // Its name is the prompt or title it shows; the frame's title says what it is.
    input->setAccessibleDescription(tr("Input"));
    input->setAlignment(Qt::AlignCenter);
    input->setWordWrap(true);
    input->setTextInteractionFlags(Qt::TextSelectableByMouse);
    input_layout->addWidget(input, 0, 0);
    grid->addWidget(input_frame, 1, 0, 1, 4);

    QGroupBox* options = frame(tr(" Options "), this);
    auto* options_grid = new QGridLayout(options);
    for (int column = 0; column < 3; ++column) {
        options_grid->setColumnStretch(column, 1);
    }
    auto* rate_label = new QLabel(tr("Download Rate :"), options);
    rate_label->setObjectName(QStringLiteral("fetchwell_text"));
    rate_label->setAlignment(Qt::AlignCenter);
    rate = option_menu(download::rate_choices(), download::default_rate_label(), tr("Download Rate"), options);
    rate->setMinimumContentsLength(15);
    muxed = mode_button(tr("Best Video + Audio\nMuxed File"), options);
    audio_only = mode_button(tr("Audio Only"), options);
    video_format = option_menu(download::video_format_choices(), download::default_video_format_label(),
                               tr("Video Format"), options);
    audio_format = option_menu(download::audio_format_choices(), download::extract_only_label(),
                               tr("Audio Format"), options);
    options_grid->addWidget(rate_label, 0, 0, Qt::AlignCenter);
    options_grid->addWidget(muxed, 0, 1, Qt::AlignCenter);
    options_grid->addWidget(audio_only, 0, 2, Qt::AlignCenter);
    options_grid->addWidget(rate, 1, 0);
    options_grid->addWidget(video_format, 1, 1);
    options_grid->addWidget(audio_format, 1, 2);
    grid->addWidget(options, 2, 0, 1, 4);
    muxed->setChecked(true);
    audio_format->setEnabled(false);
    // These use clicked rather than toggled because the handlers call setChecked() themselves.
    // clicked comes from the user's action and not from setChecked(), so the handlers do not
    // trigger each other.
    connect(muxed, &QCheckBox::clicked, this, &FetchwellWindow::set_video_only);
    connect(audio_only, &QCheckBox::clicked, this, &FetchwellWindow::highest_quality_audio_only_toggle);

    save_directory = button(tr("Save Directory"), this);
    folder_shown = theme::read_only_entry(tr("Save Directory"), this);
    grid->addWidget(save_directory, 3, 0);
    grid->addWidget(folder_shown, 3, 1, 1, 3);
    // Enabled by the first added link, and it stays enabled from then on.
    save_directory->setEnabled(false);

    start = button(tr("Start Job"), this);
    grid->addWidget(start, 4, 3);
    start->setEnabled(false);

    connect(add_link, &QPushButton::clicked, this, &FetchwellWindow::apply_link);
    connect(save_directory, &QPushButton::clicked, this, &FetchwellWindow::file_save);
    connect(start, &QPushButton::clicked, this, &FetchwellWindow::start_job);
}

// This and the two getters after it are defined here because the header only declares HoverButton;
// turning it into a QPushButton pointer needs the full class.
QPushButton* FetchwellWindow::add_link_button() const {
    return add_link;
}

QPushButton* FetchwellWindow::save_directory_button() const {
    return save_directory;
}

QPushButton* FetchwellWindow::start_job_button() const {
    return start;
}

void FetchwellWindow::remove_text() {
    link_field->clear_text();
    input->setText(fetchwell_idle_prompt());
    link_shown->clear();
}

// Setting the text directly does not pass through insertFromMimeData(), so the hint and its grey
// colour have to be cleared first. The Input label and the shown link stay as they are, unlike
// with remove_text().
void FetchwellWindow::paste_clipboard() {
    link_field->clear_text();
    link_field->setPlainText(desktop.clipboard_text());
}

// Takes the pasted text as the new link and starts looking up its title. A call during a running
// lookup does nothing, so at most one lookup exists at a time. Blank text or the hint leaves the
// previous link in place.
void FetchwellWindow::apply_link() {
    if (lookup) {
        return;
    }
    QString text = link_field->showing_hint() ? QString() : link_field->toPlainText();
    text = text.trimmed();
    if (text.isEmpty()) {
        // Nothing pasted yet: the prompt above says what to do.
        input->setText(fetchwell_idle_prompt());
        return;
    }
    link = text;
    link_field->clear_text();
    link_shown->setText(link);
    save_directory->setEnabled(true);

    // The lookup asks the network, so it runs beside the window instead of freezing it.
    add_link->setEnabled(false);
    input->setText(tr("Looking up the link, please wait..."));
    // A set lookup pointer is what marks a lookup as running, so it must be assigned before
    // update_start_job() is called, which then disables Start Job.
    lookup = new download::TitleLookup(link, workspace.root(), program, this);
    connect(lookup, &download::TitleLookup::finished, this, &FetchwellWindow::lookup_finished);
    update_start_job();
    // Started last, after the signal is connected, so that even a very quick result reaches
    // lookup_finished().
    lookup->start();
}

void FetchwellWindow::lookup_finished(const QString& display_title) {
    if (lookup) {
        // This runs from the lookup's own signal, so the object must not be deleted on the spot.
        // The pointer is cleared at once because deleteLater() leaves it set until the event loop
        // runs, and Start Job would stay disabled.
        lookup->deleteLater();
        lookup = nullptr;
    }
    title = display_title;
    input->setText(title);
    add_link->setEnabled(true);
    update_start_job();
    emit link_looked_up(title);
}

// Save Directory opens only after a link was added, so a chosen folder also implies a link. Call
// this after each change to folder_chosen or lookup.
void FetchwellWindow::update_start_job() {
    start->setEnabled(folder_chosen && !lookup);
}

// The old folder is dropped before the dialog opens, so cancelling leaves none selected.
// last_folder survives a cancel and still decides where the next dialog opens.
void FetchwellWindow::file_save() {
    folder_shown->clear();
    output_folder.clear();
    const QString chosen =
        dialogs.choose_folder(this, QString(), last_folder.isEmpty() ? QDir::homePath() : last_folder);
    if (chosen.isEmpty()) {
        // Start Job keeps its state: a download started now saves into the working folder.
        return;
    }
    output_folder = chosen;
    last_folder = chosen;
    // Quotes and the closing slash are for display only: a folder /home/me/music is shown as
    // "/home/me/music/", while output_folder keeps the plain path.
    folder_shown->setText(QStringLiteral("\"") + QDir::toNativeSeparators(chosen) + QStringLiteral("/\""));
    folder_chosen = true;
    update_start_job();
}

// Together with the toggle below this makes the two check boxes act like radio buttons. A click on
// the box that is already checked would uncheck it, so setChecked(true) puts the mark back and one
// mode stays selected.
void FetchwellWindow::set_video_only() {
    muxed->setChecked(true);
    audio_only->setChecked(false);
    video_format->setEnabled(true);
    audio_format->setEnabled(false);
    audio_format->setCurrentText(download::extract_only_label());
}

// The video format is disabled but keeps its choice for a return to muxed mode; the other
// direction resets the audio format instead.
void FetchwellWindow::highest_quality_audio_only_toggle() {
    audio_only->setChecked(true);
    muxed->setChecked(false);
    video_format->setEnabled(false);
    audio_format->setEnabled(true);
}

// Returns an empty string when no FFmpeg path is stored. The test ignores quotes and surrounding
// blanks, so a value made up of nothing else counts as not stored; resolve_tool() still receives
// the value as stored.
QString FetchwellWindow::ffmpeg_location() const {
    if (unquote_path(ffmpeg_stored).trimmed().isEmpty()) {
        return QString();
    }
    return QDir::toNativeSeparators(resolve_tool(workspace, ffmpeg_stored));
}

// Both format labels are passed along in either mode, including the one from the disabled menu;
// the mode field tells which kind of download is wanted.
download::DownloadOptions FetchwellWindow::download_options() const {
    download::DownloadOptions options;
    options.link = link;
    options.mode = audio_only->isChecked() ? download::Mode::AudioOnly : download::Mode::Muxed;
    options.rate_label = rate->currentText();
    options.video_format_label = video_format->currentText();
    options.audio_format_label = audio_format->currentText();
    options.ffmpeg_location = ffmpeg_location();
    return options;
}

// Several jobs can be started one after another, each with its own run and options taken at this
// moment, so later changes to the menus do not alter a running download. The link is checked here
// too because the method is public and can be called without the button.
void FetchwellWindow::start_job() {
    if (link.isEmpty()) {
        return;
    }
    const QString folder = output_folder.isEmpty() ? workspace.root() : output_folder;
    // Created without a parent; the progress window below makes itself the parent, so the run is
    // destroyed together with that window.
    auto* run = new download::DownloadRun(download_options(), folder, program);
    auto* window = new DownloadProgressWindow(title.isEmpty() ? link : title, run, dialogs, this);
    // Centred, each further open download a step lower and to the right, so none hides another.
    const int step = 30 * static_cast<int>(progress_windows().size() % 8);
    window->move(centred_rect(window->size()).topLeft() + QPoint(step, step));
    downloads.append(window);
    window->show();
    // Started only after the progress window has connected to the run's signals, so no early
    // message is missed.
    run->start();
    emit download_started(window);
}

// Progress windows delete themselves on closing, which turns their entries in downloads into null
// pointers. Those entries stay in the list and are skipped here. The result is a separate list, so
// a caller may close windows while walking through it.
QList<DownloadProgressWindow*> FetchwellWindow::progress_windows() const {
    QList<DownloadProgressWindow*> open;
    for (const QPointer<DownloadProgressWindow>& window : downloads) {
        if (window) {
            open.append(window);
        }
    }
    return open;
}

// The question comes on every close, whether or not a download is running, and "No" keeps the
// window and its tasks.
void FetchwellWindow::closeEvent(QCloseEvent* event) {
    if (!dialogs.ask_yes_no(this, tr("Prompt"),
                            tr("Are you sure you want to exit the program?\n\n     Note: This will end all "
                               "current tasks!"))) {
        event->ignore();
        return;
    }
    for (DownloadProgressWindow* window : progress_windows()) {
        // Closes without the progress window's own question, since the user has just agreed to end
        // all tasks.
        window->cancel_and_close();
    }
    // Deleted at once, so a late result can no longer call lookup_finished() on a closing window.
    // With no lookup running the pointer is null and the delete does nothing.
    delete lookup;
    event->accept();
}

}  // namespace sonabrel
