#pragma once

#include "core/download/download_run.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

namespace sonabrel {

class Dialogs;

// The window of one download: its title, the heading, the latest message of yt-dlp and the bar.
// It owns the download. A finished download closes the window; a failed one leaves it open with
// yt-dlp's error text until the user closes it; closing it while the download runs asks first and
// cancels the download.
class DownloadProgressWindow : public QWidget {
    Q_OBJECT

public:
    DownloadProgressWindow(const QString& title, download::DownloadRun* run, Dialogs& dialogs,
                           QWidget* downloader_window);

    download::DownloadRun* run() const { return download; }
    bool failed() const { return has_failed; }
    // Cancels the download without asking (the downloader window is closing) and closes.
    void cancel_and_close();

    QLabel* heading_label() const { return heading; }
    QPlainTextEdit* text_field() const { return field; }
    QProgressBar* progress_bar() const { return bar; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void show_message(const QString& text);
    void download_finished(const download::DownloadOutcome& outcome);

    download::DownloadRun* download;
    Dialogs& dialogs;
    QLabel* heading = nullptr;
    QPlainTextEdit* field = nullptr;
    QProgressBar* bar = nullptr;
    bool has_failed = false;
    bool asking = false;
    bool may_close = false;
};

// The heading: "- " twenty-two times, "Progress", " -" twenty-two times and a blank.
QString download_progress_heading();

}  // namespace sonabrel
