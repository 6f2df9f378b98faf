#pragma once

#include "core/download/download_run.h"
#include "core/settings/settings_service.h"

#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace sonabrel {

class Desktop;
class Dialogs;
class DownloadProgressWindow;
class HoverButton;

// The link field: shows a grey hint until it is first clicked; a left click empties it, a right
// click offers "Paste".
class LinkTextField : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LinkTextField(QWidget* parent = nullptr);

    bool showing_hint() const { return hint_shown; }
    void show_hint();
    // Empties the field and turns its text black.
    void clear_text();

signals:
    void left_clicked();
    void right_clicked(const QPoint& global_position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool hint_shown = false;
};

// "Fetchwell v1.21": downloads the media behind one web link with yt-dlp into a chosen folder, as
// the best video with its audio muxed into MKV or as audio only, at a chosen rate. Each download
// runs in its own progress window; several can run at once.
class FetchwellWindow : public QWidget {
    Q_OBJECT

public:
    // `main_window` is the parent (the window is one of the program's secondary windows).
    // `program` is the downloader program (yt-dlp on the search path).
    FetchwellWindow(const SettingsService& settings, Dialogs& dialogs, Desktop& desktop, QWidget* main_window,
                    const QString& program = download::kDownloaderProgram);
    ~FetchwellWindow() override;

    // The operations of the window's controls.
    void remove_text();
    void paste_clipboard();
    void apply_link();
    void file_save();
    void set_video_only();
    void highest_quality_audio_only_toggle();
    void start_job();

    // The options the next download would run with.
    download::DownloadOptions download_options() const;
    QString download_link() const { return link; }
    QString extracted_title_name() const { return title; }
    QString video_output() const { return output_folder; }
    bool looking_up() const { return !lookup.isNull(); }
    QList<DownloadProgressWindow*> progress_windows() const;

    LinkTextField* link_text() const { return link_field; }
    QMenu* link_menu() const { return paste_menu; }
    QPushButton* add_link_button() const;
    QLineEdit* link_entry() const { return link_shown; }
    QLabel* input_label() const { return input; }
    QComboBox* rate_menu() const { return rate; }
    QCheckBox* muxed_check() const { return muxed; }
    QCheckBox* audio_only_check() const { return audio_only; }
    QComboBox* video_format_menu() const { return video_format; }
    QComboBox* audio_format_menu() const { return audio_format; }
    QPushButton* save_directory_button() const;
    QLineEdit* folder_entry() const { return folder_shown; }
    QPushButton* start_job_button() const;

signals:
    // A lookup has ended and its display title is shown.
    void link_looked_up(const QString& display_title);
    // A download's progress window has opened.
    void download_started(sonabrel::DownloadProgressWindow* window);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_layout();
    void lookup_finished(const QString& display_title);
    void update_start_job();
    QString ffmpeg_location() const;

    Workspace workspace;
    Dialogs& dialogs;
    Desktop& desktop;
    QString program;
    QString ffmpeg_stored;
    QString link;
    QString title;
    QString output_folder;
    // Where the folder dialog opens: the folder chosen last, else the home folder.
    QString last_folder;
    bool folder_chosen = false;
    QPointer<download::TitleLookup> lookup;
    QList<QPointer<DownloadProgressWindow>> downloads;

    LinkTextField* link_field = nullptr;
    QMenu* paste_menu = nullptr;
    HoverButton* add_link = nullptr;
    QLineEdit* link_shown = nullptr;
    QLabel* input = nullptr;
    QComboBox* rate = nullptr;
    QCheckBox* muxed = nullptr;
    QCheckBox* audio_only = nullptr;
    QComboBox* video_format = nullptr;
    QComboBox* audio_format = nullptr;
    HoverButton* save_directory = nullptr;
    QLineEdit* folder_shown = nullptr;
    HoverButton* start = nullptr;
};

inline const QString kFetchwellTitle = QStringLiteral("Fetchwell v1.21");
// The " Input " label before a link is added.
QString fetchwell_idle_prompt();

}  // namespace sonabrel
