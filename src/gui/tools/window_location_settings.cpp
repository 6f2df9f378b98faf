/*
 * Shows a check box for each window whose place can be remembered, in two frames, and writes the
 * choices to config.ini. Two fixed tables give the labels, keys and grid cells, and build_frame()
 * turns each table into a frame with its check boxes and a right-click menu. A single change goes
 * through set_toggle(), a change of a whole frame through set_frame(); both take their list of
 * settings from toggle_changes() and block the check boxes' signals meanwhile, so one action leads
 * to one write.
 */
#include "gui/tools/window_location_settings.h"

#include "gui/shell/shell.h"
#include "gui/widgets/app_services.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/keyboard_access.h"
#include "gui/widgets/theme.h"
#include "gui/widgets/window_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sonabrel {

namespace {

// This window is itself listed in the first frame under the same key, so its own place is governed
// by one of its own check boxes.
const QString kFlag = QStringLiteral("window location settings");
// A flag counts as on only if it reads exactly "yes"; any other text, or none, leaves the box
// unchecked.
const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");

QLabel* info_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("location_info"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

// The list order is the order of the menu entries, while the two numbers give the grid row and
// column, so the two can differ: "Job Manager" at row 2, column 0 stands before "About Window" at
// row 1, column 1. The table is built at the first call, and every later call returns the same
// object.
const WindowLocationSettings::Frame& WindowLocationSettings::window_options() {
    static const Frame frame{
        QStringLiteral("Window Options"),
        {
            {QStringLiteral("Sonabrel"), QStringLiteral("sonabrel"), QStringLiteral("Sonabrel"), 0, 0},
            {QStringLiteral("Window Location Settings"), QStringLiteral("window location settings"),
             QStringLiteral("Window Location Settings"), 0, 1},
            {QStringLiteral("Progress Window"), QStringLiteral("progress window"),
             QStringLiteral("Progress Window"), 1, 0},
            {QStringLiteral("Job Manager"), QStringLiteral("job window"),
             QStringLiteral("Job Manager Window"), 2, 0},
            {QStringLiteral("About Window"), QStringLiteral("about"), QStringLiteral("About Window"), 1, 1},
            {QStringLiteral("Display Command"), QStringLiteral("display command"),
             QStringLiteral("Display Command"), 2, 1},
            {QStringLiteral("General Settings"), QStringLiteral("general settings"),
             QStringLiteral("General Settings"), 3, 0},
            {QStringLiteral("Batch Window"), QStringLiteral("batch window"), QStringLiteral("Batch Window"),
             3, 1},
        }};
    return frame;
}

// The flag keys must be unique across both tables, because check_button() searches one list shared
// by the two frames and stops at the first match.
const WindowLocationSettings::Frame& WindowLocationSettings::audio_codec_window_options() {
    static const Frame frame{
        QStringLiteral("Audio Codec Window Options"),
        {
            {QStringLiteral("AC3 - Audio Settings"), QStringLiteral("audio window - ac3"),
             QStringLiteral("AC3"), 0, 0},
            {QStringLiteral("AAC - Audio Settings"), QStringLiteral("audio window - aac"),
             QStringLiteral("AAC"), 0, 1},
            {QStringLiteral("E-AC3 - Audio Settings"), QStringLiteral("audio window - e-ac3"),
             QStringLiteral("E-AC3"), 1, 0},
            {QStringLiteral("DTS - Audio Settings"), QStringLiteral("audio window - dts"),
             QStringLiteral("DTS"), 1, 1},
            {QStringLiteral("Opus - Audio Settings"), QStringLiteral("audio window - opus"),
             QStringLiteral("Opus"), 2, 0},
            {QStringLiteral("Mp3 - Audio Settings"), QStringLiteral("audio window - mp3"),
             QStringLiteral("Mp3"), 2, 1},
            {QStringLiteral("FDK-AAC - Audio Settings"), QStringLiteral("audio window - fdk-aac"),
             QStringLiteral("FDK-AAC"), 3, 0},
            {QStringLiteral("QAAC - Audio Settings"), QStringLiteral("audio window - qaac"),
             QStringLiteral("QAAC"), 3, 1},
            {QStringLiteral("FLAC - Audio Settings"), QStringLiteral("audio window - flac"),
             QStringLiteral("FLAC"), 4, 0},
            {QStringLiteral("ALAC - Audio Settings"), QStringLiteral("audio window - alac"),
             QStringLiteral("ALAC"), 4, 1},
            {QStringLiteral("View Streams"), QStringLiteral("audio window - view streams"),
             QStringLiteral("View Streams"), 5, 0},
        }};
    return frame;
}

namespace {

// Index 0 is the first frame; every other number gives the codec frame, so a wrong index is not
// noticed here.
const WindowLocationSettings::Frame& frame_at(int index) {
    return index == 0 ? WindowLocationSettings::window_options()
                      : WindowLocationSettings::audio_codec_window_options();
}

}  // namespace

WindowLocationSettings::WindowLocationSettings(Shell& shell)
    : QWidget(shell.main_widget(), Qt::Window), services(shell.services()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("window_location_settings"));
    setWindowTitle(tr("Window Location Settings"));
    keyboard::secondary_window_keys(this);
    theme::window_sheet(
        this,
        QStringLiteral(
            "QWidget#window_location_settings { background-color: #434547; }"
            "QLabel#location_info { color: lightgrey; background-color: #636669; font-style: italic; }"
            "QGroupBox#location_frame { background-color: #636669; border: 4px groove #7a7d80; font-size: "
            "12pt; "
            "font-weight: bold; margin-top: 1.4em; }"
            "QGroupBox#location_frame::title { color: #3498db; background-color: #636669; }"
            "QGroupBox#location_frame QCheckBox { color: white; background-color: #636669; font-weight: "
            "normal; "
            "}"),
        QStringLiteral("QLabel#location_info { font-style: italic; }"
                       "QGroupBox#location_frame { font-size: 12pt; font-weight: bold; }"
                       "QGroupBox#location_frame QCheckBox { font-weight: normal; }"));
    place_window(this, services.settings, kFlag, QSize(550, 450));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(
        info_label(tr("Checked: Automatically saves last window size/positions when closed"), this), 1);
    // Frame 0 has to be built before frame 1: build_frame() appends to frames and menus, and
    // popup_menu() and frame_box() use the frame index as the position in those lists.
    layout->addWidget(build_frame(0), 4);
    layout->addWidget(build_frame(1), 10);
    layout->addWidget(info_label(tr("Info: Right click inside each frame for more options"), this), 1);
}

QGroupBox* WindowLocationSettings::build_frame(int frame_index) {
    const Frame& frame = frame_at(frame_index);
    // The translation is looked up at run time by the table's text, so a changed name in the table
    // needs a matching entry in the translations.
    auto* box = new QGroupBox(QLatin1Char(' ') + tr(qPrintable(frame.name)) + QLatin1Char(' '), this);
    box->setObjectName(QStringLiteral("location_frame"));
    box->setProperty("centred_title", true);
    box->setAccessibleName(frame.name);
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    const IniDocument config = services.settings.read_file(IniFile::Config);
    QFont font = QApplication::font();
    // pointSize() is -1 for a font whose size is set in pixels, and adding 2 to that would give a
    // font of 1 point. Such a font keeps its size; one of 10 points becomes 12.
    if (font.pointSize() > 0) {
        font.setPointSize(font.pointSize() + 2);
    }
    auto* menu = new QMenu(box);
    menu->setAccessibleName(frame.name);
    for (const Toggle& toggle : frame.toggles) {
        auto* check = new QCheckBox(tr(qPrintable(toggle.label)), box);
        check->setFont(font);
        check->setAccessibleName(check->text());
        check->setContextMenuPolicy(Qt::CustomContextMenu);
        // Set before the toggled signal is connected below, so showing the stored state does not
        // write it back.
        check->setChecked(value_in(config, keys::window_flag(toggle.flag_key)) == kYes);
        grid->addWidget(check, toggle.row, toggle.column,
                        toggle.column == 0 ? Qt::AlignLeft : Qt::AlignRight);
        // checks and check_keys grow together, one entry each per toggle; check_button() relies on
        // a key and its box having the same position.
        checks.append(check);
        check_keys.append(toggle.flag_key);
        const QString key = toggle.flag_key;
        // Every change of state is saved, however it came (the pointer, the keyboard, a screen
        // reader's toggle); the program's own changes block the signal and write for themselves.
        connect(check, &QCheckBox::toggled, this, [this, key](bool on) { set_toggle(key, on); });
        // The position arrives in the check box's own coordinates, so it is the check box that has
        // to map it to the screen. The frame does the same for clicks beside the boxes, and both
        // open the same menu.
        connect(check, &QWidget::customContextMenuRequested, this,
                [menu, check](const QPoint& at) { menu->popup(check->mapToGlobal(at)); });
        // Each toggle adds its own reset entry, which only ever turns it off. The three entries'
        // worth of whole-frame work is left to the actions added after the loop.
        QAction* reset = menu->addAction(tr("Reset: \"%1\"").arg(tr(qPrintable(toggle.reset_name))));
        connect(reset, &QAction::triggered, this, [this, key] { set_toggle(key, false); });
    }
    menu->addSeparator();
    connect(menu->addAction(tr("Reset: All \"%1\"").arg(tr(qPrintable(frame.name)))), &QAction::triggered,
            this, [this, frame_index] { reset_all(frame_index); });
    menu->addSeparator();
    connect(menu->addAction(tr("Check all \"%1\"").arg(tr(qPrintable(frame.name)))), &QAction::triggered,
            this, [this, frame_index] { check_all(frame_index); });
    keyboard::give_access_keys(menu);
    connect(box, &QWidget::customContextMenuRequested, this,
            [menu, box](const QPoint& at) { menu->popup(box->mapToGlobal(at)); });
    frames.append(box);
    menus.append(menu);
    return box;
}

// Gives null for a key that is in neither table; set_toggle() then skips the box but still stores
// the setting.
QCheckBox* WindowLocationSettings::check_button(const QString& flag_key) const {
    const qsizetype index = check_keys.indexOf(flag_key);
    return index >= 0 ? checks[index] : nullptr;
}

QMenu* WindowLocationSettings::popup_menu(int frame_index) const {
    // value() returns null for an index outside the list, where the index operator would require a
    // valid one.
    return menus.value(frame_index);
}

QGroupBox* WindowLocationSettings::frame_box(int frame_index) const {
    return frames.value(frame_index);
}

// Reached from a check box's own signal, when the box already has the new state, and from a reset
// entry of the menu, when it does not yet.
void WindowLocationSettings::set_toggle(const QString& flag_key, bool on) {
    if (QCheckBox* check = check_button(flag_key)) {
        // Without the blocker, a reset from the menu would make the box emit toggled, call this
        // method again and store the same change twice.
        const QSignalBlocker quiet(check);
        check->setChecked(on);
    }
    // A failed write is ignored on purpose: the button keeps its state and the window its place.
    static_cast<void>(services.settings.store(toggle_changes(flag_key, on)));
}

QList<SettingChange> WindowLocationSettings::toggle_changes(const QString& flag_key, bool on) {
    // A toggle turned off forgets its window's place, so the window opens at its default next time.
    QList<SettingChange> changes{{keys::window_flag(flag_key), on ? kYes : kNo}};
    // Turning "about" on gives one change, the flag; turning it off gives two, the flag and an
    // emptied position.
    if (!on) {
        changes.append({keys::window_position(flag_key), QString()});
    }
    return changes;
}

void WindowLocationSettings::set_frame(int frame_index, bool on) {
    const Frame& frame = frame_at(frame_index);
    for (const Toggle& toggle : frame.toggles) {
        // Not tested for null: the keys come from the same table that build_frame() made the boxes
        // from, so this must not run before the frames are built.
        QCheckBox* check = check_button(toggle.flag_key);
        const QSignalBlocker quiet(check);
        check->setChecked(on);
    }
    // The changes are collected and stored in one call. Turning off the first frame, with its 8
    // toggles, hands over 16 changes at once instead of making 8 separate writes.
    QList<SettingChange> changes;
    for (const Toggle& toggle : frame.toggles) {
        changes.append(toggle_changes(toggle.flag_key, on));
    }
    static_cast<void>(services.settings.store(changes));
}

void WindowLocationSettings::reset_all(int frame_index) {
    const QString name = tr(qPrintable(frame_at(frame_index).name));
    // The question comes first because a reset also empties the stored positions, which checking
    // the boxes again does not bring back.
    if (services.dialogs.ask_yes_no(this, tr("Prompt"),
                                    tr("Are you sure you want to reset all \"%1\" to default?").arg(name))) {
        set_frame(frame_index, false);
    }
}

void WindowLocationSettings::check_all(int frame_index) {
    // No question is asked here: turning toggles on writes only the flags and leaves stored
    // positions alone.
    set_frame(frame_index, true);
}

void WindowLocationSettings::closeEvent(QCloseEvent* event) {
    // This must use the flag that the constructor gave to place_window(), and it runs before the
    // closed window is destroyed.
    save_window_position(services.settings, this, kFlag);
    QWidget::closeEvent(event);
}

}  // namespace sonabrel
