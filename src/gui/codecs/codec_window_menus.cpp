/*
 * Builds the codec window's menus and carries out several of the actions behind them. The build
 * methods run once, from the constructor and after the layout is made, because they attach to its
 * grid, volume control and preview. Volume choices go back through the normal edit path, while the
 * copy actions work on the preview's text and the player action on the draft's input file and
 * selected track. set_view_command both shows and stores the view choice, and the constructor uses
 * it too, for the value read from the configuration.
 */
#include "core/codecs/settings_state.h"
#include "core/settings/tool_paths.h"
#include "gui/codecs/codec_window.h"
#include "gui/codecs/hover_tip.h"
#include "gui/codecs/text_spin_box.h"
#include "gui/widgets/desktop.h"
#include "gui/widgets/desktop_opening.h"
#include "gui/widgets/dialogs.h"
#include "gui/widgets/keyboard_access.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace sonabrel {

void CodecWindow::build_menus() {
    menus = new QMenuBar(this);
    // As the layout's menu bar it stands above the grid without taking a row, so the row numbers
    // in the description stay valid.
    layout.grid->setMenuBar(menus);

    if (draft.batch_mode == BatchMode::Single) {
        track_tools = menus->addMenu(tr("Track Tools"));
        // The window only passes this request on; the host in turn emits its own signal of the
        // same name.
        connect(track_tools->addAction(tr("View Audio Tracks")), &QAction::triggered, this,
                &CodecWindow::view_audio_tracks_requested);
        connect(track_tools->addAction(tr("Play Selected Audio Track  |  9 and 0 for Volume")),
                &QAction::triggered, this, &CodecWindow::mpv_gui_audio_window);
    }

    options = menus->addMenu(tr("Options"));
    connect(options->addAction(tr("Save Current Settings")), &QAction::triggered, this,
            &CodecWindow::save_profile);
    connect(options->addAction(tr("Reset Settings To Default")), &QAction::triggered, this,
            &CodecWindow::reset_profile);
    options->addSeparator();
    QMenu* view_command = options->addMenu(tr("View Command"));
    // The group is exclusive by default, so choosing one of the two actions unchecks the other.
    auto* group = new QActionGroup(view_command);
    view_on = view_command->addAction(tr("On"));
    view_off = view_command->addAction(tr("Off"));
    for (QAction* action : {view_on, view_off}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // triggered comes from the user's choice and not from setChecked(), so set_view_command can
    // set the marks without being called again.
    connect(view_on, &QAction::triggered, this, [this] { set_view_command(QStringLiteral("on")); });
    connect(view_off, &QAction::triggered, this, [this] { set_view_command(QStringLiteral("off")); });
    keyboard::give_access_keys(menus);
}

// Anything but "off" counts as on, here as in set_view_command, so an empty or unknown value leads
// to view_on.
QAction* CodecWindow::view_command_action(const QString& value) const {
    return value == QLatin1String("off") ? view_off : view_on;
}

// "off" takes the preview out of the layout; "on" puts it back in the same place.
void CodecWindow::set_view_command(const QString& value) {
    const bool on = value != QLatin1String("off");
    layout.preview_frame->setVisible(on);
    view_on->setChecked(on);
    view_off->setChecked(!on);
    // The choice is remembered for the next window; a failed write costs only that.
    static_cast<void>(services.settings.store(keys::codec_command_view, value));
    // The updater skips a hidden preview, so the text may be out of date when the preview comes
    // back; this brings it up to date at once instead of at the next tick. It has to follow
    // setVisible() for that.
    audio_settings_cmd_line_updater();
}

void CodecWindow::build_volume_menu() {
    // qobject_cast gives null for a missing control as well as for another kind of widget. In both
    // cases there is no menu and volume_popup stays null.
    auto* spin = qobject_cast<TextSpinBox*>(control(kVolumeVariable));
    if (spin == nullptr) {
        return;
    }
    volume_popup = new QMenu(this);
    volume_popup->setObjectName(QStringLiteral("dark_popup"));
    // The inner handler captures `volume` by value, since the reference ends with this call while
    // the action lives on in the menu.
    auto add = [this](const QString& text, const QString& volume) {
        connect(volume_popup->addAction(text), &QAction::triggered, this,
                [this, volume] { volume_right_click_options(volume); });
    };
    add(tr("Reset to 0"), QStringLiteral("0.0"));
    volume_popup->addSeparator();
    // The caption shows the whole number and the setting gets one decimal: level 5 reads "Set to
    // 5" and stores "5.0". The negative levels below work alike, so -10 stores "-10.0".
    for (const int level : {5, 10, 15, 20}) {
        add(tr("Set to %1").arg(level), QStringLiteral("%1.0").arg(level));
    }
    volume_popup->addSeparator();
    for (const int level : {-5, -10, -15, -20}) {
        add(tr("Set to %1").arg(level), QStringLiteral("%1.0").arg(level));
    }
    keyboard::give_access_keys(volume_popup);
    spin->set_context_menu(volume_popup);
    new HoverTip(spin, tr("Right click for more options"), 600);
}

void CodecWindow::build_preview_menu() {
    preview_popup = new QMenu(this);
    preview_popup->setObjectName(QStringLiteral("dark_popup"));
    connect(preview_popup->addAction(tr("Copy Selected Text")), &QAction::triggered, this,
            &CodecWindow::copy_selected_text);
    connect(preview_popup->addAction(tr("Copy All Text")), &QAction::triggered, this,
            &CodecWindow::copy_all_text);
    keyboard::give_access_keys(preview_popup);
    connect(layout.preview, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { preview_popup->popup(layout.preview->mapToGlobal(position)); });
    new HoverTip(layout.preview, tr("Right click to copy"), 1200);
}

void CodecWindow::copy_selected_text() {
    const QString selected = layout.preview->textCursor().selectedText();
    // With nothing selected, the clipboard keeps what it had.
    if (!selected.isEmpty()) {
        services.desktop.set_clipboard_text(selected);
    }
}

void CodecWindow::copy_all_text() {
    // Takes the text on show rather than assembling the command again, so the copy matches what
    // the user sees.
    services.desktop.set_clipboard_text(shown_preview().trimmed());
}

// The player gets its arguments directly: no command line, no shell.
void CodecWindow::mpv_gui_audio_window() {
    // mpv counts audio tracks from 1, as mpv_track_number does: the track with index 1 gives
    // --aid=2. The input path is an argument of its own, so blanks in it need no quoting.
    const QString program = resolve_tool(services.workspace, draft.tools.mpv_player);
    const QStringList arguments{QStringLiteral("--volume=50"),
                                QStringLiteral("--aid=%1").arg(mpv_track_number()), draft.file_input};
    start_tool_or_explain(services.desktop, services.dialogs, this, tr("MPV (Media Player)"), program, arguments,
                          services.workspace.root());
}

}  // namespace sonabrel
