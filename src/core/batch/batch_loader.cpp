/*
 * Loads a batch selection in two stages on worker threads: one task collects the files, then a
 * mapped run reads them. The end of the first stage starts the second, and the end of the second
 * sorts the reports and emits the load. files_read links the stages, because reports are matched
 * to files by index. busy spans both stages, so a second start is refused in between as well.
 */
#include "core/batch/batch_loader.h"

#include "core/batch/batch_files.h"
#include "core/source/media_reader.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QThread>
#include <QtConcurrentMap>
#include <QtConcurrentRun>

namespace sonabrel {

QStringList BatchLoad::paths() const {
    QStringList result;
    for (const BatchFile& file : files) {
        result << file.path;
    }
    return result;
}

QList<MediaReport> BatchLoad::reports() const {
    QList<MediaReport> result;
    for (const BatchFile& file : files) {
        result << file.report;
    }
    return result;
}

BatchLoad sort_out_batch(const QStringList& files, const QList<MediaReport>& reports) {
    BatchLoad load;
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Should there be fewer reports than files, value gives a default report instead of
        // reading past the end.
        const MediaReport report = reports.value(i);
        if (report.has_audio()) {
            load.files.append({files[i], report});
        } else {
            load.without_audio << files[i];
        }
    }
    return load;
}

BatchMessage no_audio_message(qsizetype count) {
    const QString files = count == 1 ? QCoreApplication::translate("BatchLoader", "file")
                                     : QCoreApplication::translate("BatchLoader", "files");
    // Each arg replaces both places of its marker: a count of 1 gives "1 file not added" and "1
    // file did not contain".
    return {QCoreApplication::translate("BatchLoader", "No Audio Tracks [%1]").arg(count),
            QCoreApplication::translate("BatchLoader",
                                        "%1 %2 not added to batch list\n\nReason:\n%1 %2 did not "
                                        "contain any audio tracks")
                .arg(count)
                .arg(files)};
}

BatchLoader::BatchLoader(const MediaReader& media_reader, QObject* parent)
    : QObject(parent), reader(media_reader), cancelled(std::make_shared<std::atomic<bool>>(false)) {
    collecting = std::make_unique<QFutureWatcher<QStringList>>();
    reading = std::make_unique<QFutureWatcher<MediaReport>>();
    // Its own pool, as wide as the machine: the program's other pool work never waits behind a load.
    pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    connect(collecting.get(), &QFutureWatcherBase::finished, this, [this] {
        // A cancelled future may hold no result to take, and the second stage must not start.
        if (!collecting->isCanceled()) {
            read(collecting->result());
        }
    });
    connect(reading.get(), &QFutureWatcherBase::progressValueChanged, this,
            [this](int done) { emit checking(done, static_cast<int>(files_read.size())); });
    connect(reading.get(), &QFutureWatcherBase::finished, this, [this] {
        if (reading->isCanceled()) {
            return;
        }
        busy = false;
        emit finished(sort_out_batch(files_read, reading->future().results()));
    });
}

BatchLoader::~BatchLoader() {
    cancel();
    pool.waitForDone();
}

bool BatchLoader::start(const QStringList& paths) {
    if (busy) {
        return false;
    }
    busy = true;
    cancelled = std::make_shared<std::atomic<bool>>(false);
    // The task copies paths because it outlives this call. It takes no stop flag, so after a
    // cancel it may still run to its end, its result ignored.
    collecting->setFuture(QtConcurrent::run(&pool, [paths] { return collect_batch_files(paths); }));
    return true;
}

void BatchLoader::read(const QStringList& files) {
    // Kept in a member because the progress and finish handlers need the list after this call
    // returns.
    files_read = files;
    emit collected(static_cast<int>(files.size()));
    const MediaReader* source = &reader;
    reading->setFuture(QtConcurrent::mapped(
        &pool, files_read,
        [source, flag = cancelled](const QString& path) { return source->probe_here(path, flag.get()); }));
}

void BatchLoader::cancel() {
    cancelled->store(true);
    // Both watchers are cancelled, so the caller need not know which stage is running.
    collecting->cancel();
    reading->cancel();
    busy = false;
}

}  // namespace sonabrel
