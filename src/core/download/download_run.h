#pragma once

#include "core/download/download_options.h"
#include "core/process/process_tree.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace sonabrel {

class Pipeline;
struct PipelineResult;

namespace download {

// The program the downloader drives: yt-dlp on the search path.
inline const QString kDownloaderProgram = QStringLiteral("yt-dlp");

struct DownloadOutcome {
    enum class Kind { Completed, Failed, Cancelled };
    Kind kind = Kind::Completed;
    // Failed: yt-dlp's own error lines, or why it could not run.
    QString error;
};

// One download: yt-dlp run directly (never through a shell) in the output folder, its output read
// line by line into progress reports and messages. Partial files go to a hidden folder of the run's
// own inside the output folder, which is removed when the run ends, so a cancelled or failed download
// leaves nothing of its own behind; a finished file is moved out of it by yt-dlp.
//
// `finished` comes once, after yt-dlp and everything it started have ended, also when the run could
// not start (then after start() returns). Deleting a running download kills its processes.
class DownloadRun : public QObject {
    Q_OBJECT

public:
    DownloadRun(DownloadOptions options, QString output_folder, QString program = kDownloaderProgram,
                QObject* parent = nullptr);
    ~DownloadRun() override;

    void start();
    // Ends yt-dlp and the FFmpeg it started; the run then finishes as Cancelled.
    void cancel();

    bool is_running() const { return running; }
    const DownloadOptions& options() const { return download_options; }
    QString output_folder() const { return folder; }
    // yt-dlp and its descendants while they run.
    QList<process_tree::ProcessId> process_ids() const;

signals:
    // A "downloading" report's percentage.
    void progress(double percent);
    // A message for the text field (the latest replaces the one before).
    void message(const QString& text);
    void finished(const sonabrel::download::DownloadOutcome& outcome);

private:
    void read_line(const QString& line);
    void pipeline_finished(const PipelineResult& result);
    void finish(DownloadOutcome outcome);

    DownloadOptions download_options;
    QString folder;
    QString program;
    // Declared before the pipeline so that the processes are gone before their folder is removed.
    std::unique_ptr<QTemporaryDir> partial_files;
    std::unique_ptr<Pipeline> pipeline;
    QStringList errors;
    bool started = false;
    bool running = false;
    bool cancelled = false;
};

// Looks up the title of one link without downloading anything and hands back its display title
// (the link itself when the lookup fails). `finished` comes once. Deleting it ends the lookup.
class TitleLookup : public QObject {
    Q_OBJECT

public:
    TitleLookup(QString link, QString working_folder, QString program = kDownloaderProgram,
                QObject* parent = nullptr);
    ~TitleLookup() override;

    void start();
    QString link() const { return looked_up_link; }

signals:
    void finished(const QString& display_title);

private:
    QString looked_up_link;
    QString working_folder;
    QString program;
    std::unique_ptr<Pipeline> pipeline;
    std::optional<QString> title;
};

}  // namespace download
}  // namespace sonabrel

Q_DECLARE_METATYPE(sonabrel::download::DownloadOutcome)
