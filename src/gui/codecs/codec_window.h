#pragma once

#include "core/codecs/codec_description.h"
#include "core/draft/job_draft.h"
#include "gui/codecs/codec_window_layout.h"
#include "gui/widgets/app_services.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QTimer;

namespace sonabrel {

class ControlBindings;
class HoverButton;

// The codec settings window: one class for all ten codecs, built from the codec's description.
// It edits the settings of the draft it is given (which outlive it) and leaves opening, applying and
// closing to CodecWindowHost; the close box asks for the same Apply as the button.
class CodecWindow : public QWidget {
    Q_OBJECT

public:
    // `profile_reader` and `config` are profiles.ini and config.ini as read for this opening.
    CodecWindow(const CodecDescription& codec, JobDraft& draft, const AppServices& services,
                IniDocument profile_reader, const IniDocument& config, QWidget* parent);
    ~CodecWindow() override;

    const CodecDescription& codec() const { return description; }
    const SettingsState& settings() const { return state; }
    const IniDocument& profile_reader() const { return reader; }

    // The widgets, for the host and for tools that drive the window.
    QWidget* control(const QString& variable) const;
    QLabel* label(const QString& variable) const;
    const CodecWindowLayout& widgets() const { return layout; }
    HoverButton* apply_button() const;
    QPlainTextEdit* preview_area() const;
    QWidget* preview_frame() const;
    QMenuBar* menu_bar() const { return menus; }
    QMenu* track_tools_menu() const { return track_tools; }  // none in batch mode
    QMenu* options_menu() const { return options; }
    QMenu* preview_menu() const { return preview_popup; }
    QMenu* volume_menu() const { return volume_popup; }
    QAction* view_command_action(const QString& value) const;  // "on" or "off"

    QString shown_preview() const;
    // `audio_settings_cmd_line_updater`: shows the current preview text when it changed.
    void audio_settings_cmd_line_updater();
    // `track_number_mpv`: the number after "#" in the selected track label (0 when none).
    int mpv_track_number() const;

    // Menu actions.
    void save_profile();
    void reset_profile();
    void mpv_gui_audio_window();
    void set_view_command(const QString& value);
    void copy_selected_text();
    void copy_all_text();
    void volume_right_click_options(const QString& volume);

    // Stops the refresh and lets the window go without applying (the host's close paths).
    void release();

signals:
    // Apply, or the close box: the host applies in the current mode.
    void apply_requested();
    // Reset Settings To Default was confirmed and the defaults are in the file.
    void reset_confirmed();
    void view_audio_tracks_requested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void control_edited(const QString& variable);
    void write_now(const QStringList& keys);
    void build_menus();
    void build_volume_menu();
    void build_preview_menu();

    const CodecDescription& description;
    JobDraft& draft;
    SettingsState& state;
    AppServices services;
    IniDocument reader;
    CodecWindowLayout layout;
    ControlBindings* bindings = nullptr;
    QMenuBar* menus = nullptr;
    QMenu* track_tools = nullptr;
    QMenu* options = nullptr;
    QMenu* preview_popup = nullptr;
    QMenu* volume_popup = nullptr;
    QAction* view_on = nullptr;
    QAction* view_off = nullptr;
    QTimer* refresh = nullptr;
    bool released = false;
};

}  // namespace sonabrel
