/*
 * Turns the files of a batch list into FFmpeg jobs on worker threads and words the notice about
 * those left out. batch_outcome combines the shared setting with one file's report, and
 * collect_outcomes sorts the results into jobs, files lacking the track and unreadable files.
 * BatchJobBuilder maps that work over its own pool, and its watcher's signals pass on finished job
 * lines and then the whole build. The busy flag admits one build at a time until it ends or is
 * cancelled.
 */
#include "core/batch/batch_jobs.h"

#include "core/settings/setting_keys.h"
#include "core/source/media_reader.h"
#include "core/source/track_table.h"
#include "core/util/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrentMap>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(BatchJobsText)

BatchSetting batch_setting(const JobDraft& draft, const QString& codec, const IniDocument& config) {
    BatchSetting setting;
    setting.codec = codec;
    setting.ffmpeg = value_in(config, keys::ffmpeg_path);
    setting.batch_path = value_in(config, keys::batch_path);
    setting.track_label = draft.settings.value(kTrackVariable);
    setting.track_fragment = draft.settings.track_fragment();
    setting.batch_command = draft.commands.batch_command;
    setting.keep_tags = value_in(config, keys::keep_tags);
    return setting;
}

bool batch_folder_gone(const QString& batch_path) {
    // A path that now names a plain file counts as gone too, since isDir is false for it.
    return batch_path != kFileInputDirectory && !batch_path.isEmpty() && !QFileInfo(batch_path).isDir();
}

BatchOutcome batch_outcome(const BatchSetting& setting, const QString& path, const MediaReport& report) {
    // The reader's error must not be empty here: collect_outcomes tells unreadable files from
    // those lacking the track by that text alone.
    if (!report.readable) {
        return {path, std::nullopt, report.error};
    }
    const int index = track_index_from_fragment(setting.track_fragment).value_or(-1);
    if (report.track(index) == nullptr) {
        return {path, std::nullopt, QString()};
    }
    // The values are matched by position, and several neighbours are strings, so a swapped pair
    // would still compile.
    const BatchJobInput input{setting.codec,       setting.ffmpeg,         setting.batch_path,   path,
                              setting.track_label, setting.track_fragment, setting.batch_command,
                              setting.keep_tags};
    return {path, build_batch_job(input, report), QString()};
}

BatchBuild collect_outcomes(const QList<BatchOutcome>& outcomes) {
    BatchBuild build;
    for (const BatchOutcome& outcome : outcomes) {
        if (outcome.job) {
            build.jobs.append(*outcome.job);
        } else if (!outcome.error.isEmpty()) {
            build.unreadable << QDir::toNativeSeparators(outcome.path) + QStringLiteral(": ") + outcome.error;
        } else {
            build.missing_track << outcome.path;
        }
    }
    return build;
}

BatchMessage left_out_notice(const BatchBuild& build, const QString& track_label) {
    const qsizetype count = build.missing_track.size() + build.unreadable.size();
    if (count == 0) {
        return {};
    }
    const auto files = [](qsizetype n) { return n == 1 ? BatchJobsText::tr("file") : BatchJobsText::tr("files"); };
    QString text = BatchJobsText::tr("%1 %2 not added to the Job Manager").arg(count).arg(files(count));
    if (!build.missing_track.isEmpty()) {
        // The label without its details: "Track #3".
        const QString track = track_label.section(QStringLiteral("   ("), 0, 0).trimmed();
        QStringList names;
        for (const QString& path : build.missing_track) {
            names << QDir::toNativeSeparators(path);
        }
        // The last three texts go in through one arg call, which replaces in a single pass: a path
        // containing "%3" stays as it is.
        text += BatchJobsText::tr("\n\nReason:\n%1 %2 did not contain %3\n\n%4")
                    .arg(build.missing_track.size())
                    .arg(files(build.missing_track.size()), track, names.join(QLatin1Char('\n')));
    }
    if (!build.unreadable.isEmpty()) {
        text += BatchJobsText::tr("\n\nReason:\n%1 %2 could not be read again\n\n%3")
                    .arg(build.unreadable.size())
                    .arg(files(build.unreadable.size()), build.unreadable.join(QLatin1Char('\n')));
    }
    return {BatchJobsText::tr("Not Added [%1]").arg(count), text};
}

BatchJobBuilder::BatchJobBuilder(const MediaReader& media_reader, QObject* parent)
    : QObject(parent), reader(media_reader), cancelled(std::make_shared<std::atomic<bool>>(false)) {
    building = std::make_unique<QFutureWatcher<BatchOutcome>>();
    pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    connect(building.get(), &QFutureWatcherBase::progressValueChanged, this,
            [this](int done) { emit parsing(done, total); });
    connect(building.get(), &QFutureWatcherBase::resultsReadyAt, this, [this](int, int) { report_ready(); });
    connect(building.get(), &QFutureWatcherBase::finished, this, [this] {
        // The watcher reports finished for a cancelled build as well; cancel has already cleared
        // busy.
        if (building->isCanceled()) {
            return;
        }
        report_ready();
        // Cleared before the signal, so that a slot on finished can start the next build.
        busy = false;
        emit finished(collect_outcomes(building->future().results()));
    });
}

BatchJobBuilder::~BatchJobBuilder() {
    cancel();
    // Workers use the reader through a plain pointer, so none may outlive this object.
    pool.waitForDone();
}

bool BatchJobBuilder::start(const BatchSetting& setting, const QStringList& paths) {
    if (busy) {
        return false;
    }
    busy = true;
    total = static_cast<int>(paths.size());
    reported = 0;
    // A new flag, not a reset one: workers of a cancelled build still hold the old flag, which
    // must stay true.
    cancelled = std::make_shared<std::atomic<bool>>(false);
    const MediaReader* source = &reader;
    building->setFuture(
        QtConcurrent::mapped(&pool, paths, [source, setting, flag = cancelled](const QString& path) {
            return batch_outcome(setting, path, source->probe_here(path, flag.get()));
        }));
    return true;
}

void BatchJobBuilder::report_ready() {
    if (building->isCanceled()) {
        return;
    }
    const QFuture<BatchOutcome> future = building->future();
    QStringList lines;
    // Results may arrive out of order. With files 0 and 2 ready only 0 is passed on; once 1
    // arrives, 1 and 2 follow and reported becomes 3.
    while (reported < total && future.isResultReadyAt(reported)) {
        const BatchOutcome outcome = future.resultAt(reported);
        if (outcome.job) {
            lines << outcome.job->line;
        }
        // Files without a job are counted too, or they would block those behind them.
        ++reported;
    }
    if (!lines.isEmpty()) {
        emit built(lines);
    }
}

void BatchJobBuilder::cancel() {
    // Cancelling the future does not interrupt calls already running, so probe_here gets this flag
    // as well.
    cancelled->store(true);
    building->cancel();
    busy = false;
}

}  // namespace sonabrel
