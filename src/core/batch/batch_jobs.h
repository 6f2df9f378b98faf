#pragma once

#include "core/batch/batch_files.h"
#include "core/commands/batch_job.h"
#include "core/draft/job_draft.h"
#include "core/settings/ini_document.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>

// Only the .cpp needs the watcher itself.
template <typename T>
class QFutureWatcher;

namespace sonabrel {

class MediaReader;

// What every job of one batch shares: the codec and its applied segment, the chosen track, the
// FFmpeg path and the batch folder as config.ini held them when the build started.
struct BatchSetting {
    QString codec;
    QString ffmpeg;
    QString batch_path;
    QString track_label;
    QString track_fragment;
    QString batch_command;
    bool keep_tags = false;
};

// The setting of a batch whose codec settings were applied in `draft` (batch mode): the codec, the
// applied segment and the chosen track of the draft, the FFmpeg path, the batch folder and whether
// tags are kept as `config` (config.ini read afresh) holds them.
BatchSetting batch_setting(const JobDraft& draft, const QString& codec, const IniDocument& config);

// Whether a batch folder was set but no longer exists: the outputs then go to each input's folder,
// and the user is told so.
bool batch_folder_gone(const QString& batch_path);

// The outcome for one listed file: its job, or none when the file lacks the chosen track or can no
// longer be read (gone or changed since it was loaded); `error` then says which.
struct BatchOutcome {
    QString path;
    std::optional<BatchJob> job;
    QString error;  // the reader's reason when the file could not be read again
};

// The jobs of a batch, in list order, and the files left out.
struct BatchBuild {
    QList<BatchJob> jobs;
    QStringList missing_track;  // readable, but without an audio track at the chosen index
    QStringList unreadable;     // "<path>: <reason>"
};

// One file's outcome from its report: a file without an audio track at the chosen index is not
// queued (FFmpeg would refuse the stream map, and the job would fail only when it runs).
BatchOutcome batch_outcome(const BatchSetting& setting, const QString& path, const MediaReport& report);
BatchBuild collect_outcomes(const QList<BatchOutcome>& outcomes);

// The one message that names the files left out of a build and why; empty title when none were.
BatchMessage left_out_notice(const BatchBuild& build, const QString& track_label);

// The batch window's job builder: one job per listed file, built on all cores from the file's report
// (kept by the media reader since the load; a file changed on disk since is parsed again).
class BatchJobBuilder : public QObject {
    Q_OBJECT

public:
    explicit BatchJobBuilder(const MediaReader& reader, QObject* parent = nullptr);
    ~BatchJobBuilder() override;

    // False (and nothing started) while a build is running.
    bool start(const BatchSetting& setting, const QStringList& paths);
    bool running() const { return busy; }
    void cancel();

signals:
    // `done` of `total` files have their job (or are known to lack the track).
    void parsing(int done, int total);
    // The job lines of the files built since the last report, in list order: each report continues
    // the run of files before it, so the lines can be queued as they come.
    void built(const QStringList& lines);
    void finished(const sonabrel::BatchBuild& build);

private:
    void report_ready();

    const MediaReader& reader;
    QThreadPool pool;
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::unique_ptr<QFutureWatcher<BatchOutcome>> building;
    int total = 0;
    int reported = 0;  // files at the head of the list whose outcome `built` has passed on
    bool busy = false;
};

}  // namespace sonabrel
