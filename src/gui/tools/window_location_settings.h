#pragma once

#include "core/settings/settings_service.h"

#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QMenu;

namespace sonabrel {

class Shell;
struct AppServices;

// "Window Location Settings": one check button per window whose place can be remembered, in two
// frames, each with a pop-up menu to reset single toggles, reset the frame or check all of it. Every
// change reads config.ini afresh and writes only its own keys, so positions that other windows store
// meanwhile survive.
class WindowLocationSettings : public QWidget {
    Q_OBJECT

public:
    struct Toggle {
        QString label;       // the check button's text
        QString flag_key;    // in [save_window_locations]
        QString reset_name;  // in the pop-up's "Reset: " entry
        int row;
        int column;  // 0 left, 1 right
    };
    struct Frame {
        QString name;           // "Window Options", "Audio Codec Window Options"
        QList<Toggle> toggles;  // in the pop-up's order
    };

    static const Frame& window_options();
    static const Frame& audio_codec_window_options();

    // A secondary window of the shell's main window.
    explicit WindowLocationSettings(Shell& shell);

    QCheckBox* check_button(const QString& flag_key) const;
    // The pop-up menu of a frame, as a right click inside it opens it.
    QMenu* popup_menu(int frame_index) const;
    QGroupBox* frame_box(int frame_index) const;

    void set_toggle(const QString& flag_key, bool on);
    void reset_all(int frame_index);
    void check_all(int frame_index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QGroupBox* build_frame(int frame_index);
    void set_frame(int frame_index, bool on);
    // What turning a window's toggle on or off writes.
    static QList<SettingChange> toggle_changes(const QString& flag_key, bool on);

    const AppServices& services;
    QList<QGroupBox*> frames;
    QList<QMenu*> menus;
    QList<QCheckBox*> checks;
    QStringList check_keys;
};

}  // namespace sonabrel
