#pragma once

#include "core/source/media_probe.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <optional>

class QEventLoop;
class QFileInfo;
class QProcess;

namespace sonabrel {

// The program's way to a file's media report: one report per file, kept while the file's size and
// modification time are unchanged, so every step of a job (intake, codec pick, Apply, start, the
// stream viewer) reads the same report and the file is parsed once.
//
// A file is parsed off the GUI thread within a time limit: by the probe helper (a program of ours
// that prints the report; see report_json.h) when one is given, which is killed when it passes the
// limit, so a hostile file leaves nothing burning behind; otherwise by `parser` on the thread pool,
// whose result is no longer waited for after the limit. While it waits, the calling thread's event
// loop runs (the windows keep painting) between `reading_started` and `reading_finished`; callers
// keep the user's hands off meanwhile.
class MediaReader : public QObject, public MediaProbe {
    Q_OBJECT

public:
    MediaReader(const MediaProbe& parser, QString helper_program, int limit_ms, QObject* parent = nullptr);
    ~MediaReader() override;

    MediaReport probe(const QString& path) const override;

    // For worker threads (the batch window reads hundreds of files on all cores): the same report,
    // cache and limit as probe(), read on the calling thread, which waits without an event loop and
    // without the two signals. Safe beside probe() and other such calls. When `cancelled` turns
    // true the helper is killed and an unreadable report returned at once (not kept).
    MediaReport probe_here(const QString& path, const std::atomic<bool>* cancelled = nullptr) const;

    // Gives up a read in progress (the program is closing): the helper is killed and the waiting
    // call returns an unreadable report.
    void stop();
    int limit_ms() const { return limit; }

signals:
    void reading_started(const QString& path) const;
    void reading_finished() const;

private:
    struct Entry {
        qint64 size = -1;
        QDateTime modified;
        MediaReport report;
    };

    MediaReport read(const QString& path) const;
    MediaReport read_by_helper(const QString& path) const;
    MediaReport read_on_pool(const QString& path) const;
    MediaReport limit_passed() const;
    MediaReport read_by_helper_here(const QString& path, const std::atomic<bool>* cancelled) const;
    std::optional<MediaReport> cached(const QString& key, const QFileInfo& file) const;
    void keep(const QString& key, const QFileInfo& file, const MediaReport& report) const;

    const MediaProbe& parser;
    QString helper;
    int limit;
    mutable QMutex reports_lock;  // probe() on the GUI thread and probe_here() on workers share them
    mutable QHash<QString, Entry> reports;
    mutable QPointer<QEventLoop> waiting;
    mutable QPointer<QProcess> running;
    std::atomic<bool> stopped{false};
};

}  // namespace sonabrel
