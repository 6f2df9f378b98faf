#pragma once

#include "core/batch/batch_files.h"
#include "core/source/media_report.h"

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

// One listed file of the batch window with its media report, parsed once when it was loaded.
struct BatchFile {
    QString path;
    MediaReport report;
};

// What a load leaves: the files with audio, in batch order, and those without.
struct BatchLoad {
    QList<BatchFile> files;
    QStringList without_audio;

    QStringList paths() const;
    QList<MediaReport> reports() const;
};

// Sorts read files into those with a reported audio count and the rest, keeping their order.
BatchLoad sort_out_batch(const QStringList& files, const QList<MediaReport>& reports);

// The message after a load in which `count` files had no audio: title "No Audio Tracks [<k>]".
BatchMessage no_audio_message(qsizetype count);

// The batch window's loader: collects the files of a selection (batch_files.h), then reads every one
// through the program's media reader on all cores at once, each file once, and hands back the
// sorted-out load. The window keeps working meanwhile; `checking` reports how far it got.
class BatchLoader : public QObject {
    Q_OBJECT

public:
    explicit BatchLoader(const MediaReader& reader, QObject* parent = nullptr);
    // Gives up a load in progress; returns once no worker uses the reader any more.
    ~BatchLoader() override;

    // False (and nothing started) while a load is running: two loads never fill one list.
    bool start(const QStringList& paths);
    bool running() const { return busy; }
    // Gives up the load in progress: no `finished` follows.
    void cancel();

signals:
    // The files are collected; `total` of them are read next.
    void collected(int total);
    // `done` of `total` files have been read.
    void checking(int done, int total);
    void finished(const sonabrel::BatchLoad& load);

private:
    void read(const QStringList& files);

    const MediaReader& reader;
    QThreadPool pool;
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::unique_ptr<QFutureWatcher<QStringList>> collecting;
    std::unique_ptr<QFutureWatcher<MediaReport>> reading;
    QStringList files_read;
    bool busy = false;
};

}  // namespace sonabrel
