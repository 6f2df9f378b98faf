#pragma once

#include "core/settings/settings_service.h"

#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace sonabrel {

class HoverButton;
class OptionMenu;
class Shell;
struct AppServices;

// "General Settings": where the program finds the tools it drives and where it writes its outputs.
// It only edits config.ini, one key at a time as the user changes it; the tool paths take effect at
// the next start (the main window keeps its start-up copy), the two save folders at the next output
// name, the look at once. Modal for the whole program while open.
class GeneralSettingsWindow : public QWidget {
    Q_OBJECT

public:
    // The five tool rows, in their order on screen.
    enum Tool { Ffmpeg, Mpv, MediaInfoGui, FdkAac, Qaac };
    struct ToolRow {
        QLineEdit* entry = nullptr;
        HoverButton* set_path = nullptr;
    };
    struct SaveRow {
        QLineEdit* entry = nullptr;
        HoverButton* set_path = nullptr;
        HoverButton* reset = nullptr;  // "X"
    };
    struct Controls {
        QTabWidget* notebook = nullptr;
        QList<ToolRow> tools;  // indexed by Tool
        QLabel* qaac_status = nullptr;
        HoverButton* download_qtfiles = nullptr;
        HoverButton* open_qtfiles = nullptr;
        QLabel* restart_note = nullptr;
        SaveRow manual_auto;
        SaveRow batch;
        // The " Jobs " tab: how many queued jobs Start All Jobs runs at once.
        QSpinBox* simultaneous_jobs = nullptr;
        QLabel* simultaneous_jobs_note = nullptr;
        // Whether converted files keep the input's tags, chapters and cover ([output] keep_tags).
        QCheckBox* keep_tags = nullptr;
        QLabel* keep_tags_note = nullptr;
        // The " Appearance " tab: the program's own look or the desktop's ([appearance] look).
        OptionMenu* look = nullptr;
        QLabel* look_note = nullptr;
    };

    // A secondary window of the shell's main window.
    explicit GeneralSettingsWindow(Shell& shell);

    const Controls& controls() const { return ui; }
    // The folder of the QuickTime support files qaac64 needs, which the window makes.
    QString qt_folder() const { return support_folder; }
    // "Status: Ready" when all eight support files are there, else "Status: Missing QTFiles"; runs
    // at opening and every second while the window is open.
    void check_for_qaac_files();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void show_stored_values();
    void set_tool_path(Tool tool);
    void set_save_path(const Setting<QString>& folder, QLineEdit* entry);
    void reset_save_path(const Setting<QString>& folder, QLineEdit* entry);
    void build_jobs_tab();
    void set_simultaneous_jobs(int jobs);
    void set_keep_tags(bool keep);
    void build_appearance_tab();
    void set_look(int index);
    void update_qaac_file_paths();
    // One atomic change of config.ini (the program goes on by what it read at start); when it fails
    // the user is told and the file is as it was.
    bool store(const QList<SettingChange>& changes);

    const AppServices& services;
    Controls ui;
    QString support_folder;
    QTimer* qaac_poll = nullptr;
};

}  // namespace sonabrel
