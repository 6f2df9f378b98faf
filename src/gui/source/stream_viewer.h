#pragma once

#include "core/settings/settings_service.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QMenu;
class QTextEdit;
class QTimer;

namespace sonabrel {

class Desktop;
class MediaProbe;

// The read-only "Audio Streams" window: one framed block per audio track of a file, as MediaInfo
// reports it, so the user can tell the tracks apart. Closing it stores its position (when the
// window's flag asks for it) and destroys it.
class StreamViewer : public QWidget {
    Q_OBJECT

public:
    StreamViewer(SettingsService& settings, Desktop& desktop, const MediaProbe& probe, QWidget* main_window);

    // Replaces the text with the blocks of `path`; the window is neither moved nor raised.
    void fill(const QString& path);
    QString text() const;

    // The right-click entries: the selection, or the whole text, to the clipboard.
    void copy_selected_text();
    void copy_all_text();
    QMenu* context_menu() const { return menu; }
    QTextEdit* text_area() const { return area; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_context_menu(const QPoint& global_position);

    SettingsService& settings;
    Desktop& desktop;
    const MediaProbe& probe;
    QTextEdit* area = nullptr;
    QMenu* menu = nullptr;
    QTimer* tooltip_timer = nullptr;
};

// Holds the one stream viewer of the program between calls.
class StreamViewerHost {
public:
    StreamViewerHost(SettingsService& settings, Desktop& desktop, const MediaProbe& probe,
                     QWidget* main_window);

    // show_streams_mediainfo_function: fills the open viewer in place, or builds and shows it first.
    void show_streams_mediainfo_function(const QString& path);
    // exit_stream_window: stores the position and destroys the viewer; nothing when none is open.
    void exit_stream_window();
    StreamViewer* window() const { return viewer; }

private:
    SettingsService& settings;
    Desktop& desktop;
    const MediaProbe& probe;
    QPointer<QWidget> main_window;
    QPointer<StreamViewer> viewer;
};

}  // namespace sonabrel
