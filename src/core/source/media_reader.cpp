#include "core/source/media_reader.h"

#include "core/source/media_file.h"
#include "core/source/report_json.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QProcess>
#include <QTimer>
#include <QtConcurrentRun>
#include <memory>

namespace sonabrel {

namespace {

MediaReport unreadable(const QString& why) {
    MediaReport report;
    report.error = why;
    return report;
}

// Why the helper need not be started for `path`, in the program's words ("Permission denied").
std::optional<MediaReport> refused(const QString& path) {
    QFile file;
    const std::optional<QString> reason = open_media_file(path, file);
    return reason ? std::optional<MediaReport>(unreadable(*reason)) : std::nullopt;
}

// The helper is built without Qt and says why it refused a file in English; those are texts of ours.
std::optional<MediaReport> helper_report(const QByteArray& json) {
    std::optional<MediaReport> report = report_from_json(json);
    if (report && !report->error.isEmpty()) {
        report->error = QCoreApplication::translate("MediaFileText", report->error.toUtf8().constData());
    }
    return report;
}

}  // namespace

MediaReader::MediaReader(const MediaProbe& parser, QString helper_program, int limit_ms, QObject* parent)
    : QObject(parent), parser(parser), helper(std::move(helper_program)), limit(limit_ms) {}

MediaReader::~MediaReader() {
    stop();
}

void MediaReader::stop() {
    stopped = true;
    if (running) {
        running->kill();
    }
    if (waiting) {
        waiting->quit();
    }
}

MediaReport MediaReader::probe(const QString& path) const {
    const QFileInfo file(path);
    if (!file.isFile()) {
        // Nothing to keep: the parser says why it cannot be read.
        return parser.probe(path);
    }
    const QString key = file.absoluteFilePath();
    if (std::optional<MediaReport> known = cached(key, file)) {
        return *known;
    }
    emit reading_started(path);
    const MediaReport report = read(path);
    emit reading_finished();
    if (!stopped) {
        keep(key, file, report);
    }
    return report;
}

std::optional<MediaReport> MediaReader::cached(const QString& key, const QFileInfo& file) const {
    QMutexLocker lock(&reports_lock);
    const auto found = reports.constFind(key);
    if (found != reports.constEnd() && found->size == file.size() && found->modified == file.lastModified()) {
        return found->report;
    }
    return std::nullopt;
}

void MediaReader::keep(const QString& key, const QFileInfo& file, const MediaReport& report) const {
    QMutexLocker lock(&reports_lock);
    reports.insert(key, Entry{file.size(), file.lastModified(), report});
}

MediaReport MediaReader::probe_here(const QString& path, const std::atomic<bool>* cancelled) const {
    const QFileInfo file(path);
    if (!file.isFile()) {
        return parser.probe(path);
    }
    const QString key = file.absoluteFilePath();
    if (std::optional<MediaReport> known = cached(key, file)) {
        return *known;
    }
    const auto given_up = [&] { return stopped || (cancelled != nullptr && *cancelled); };
    if (given_up()) {
        return unreadable(tr("The program is closing"));
    }
    // Without the helper the parse runs here, where nothing can interrupt it.
    std::optional<MediaReport> report = helper.isEmpty() ? parser.probe(path) : refused(path);
    if (!report) {
        report = read_by_helper_here(path, cancelled);
    }
    if (!given_up()) {
        keep(key, file, *report);
    }
    return *report;
}

MediaReport MediaReader::read(const QString& path) const {
    if (stopped) {
        return unreadable(tr("The program is closing"));
    }
    if (helper.isEmpty()) {
        return read_on_pool(path);
    }
    const std::optional<MediaReport> refusal = refused(path);
    return refusal ? *refusal : read_by_helper(path);
}

MediaReport MediaReader::limit_passed() const {
    return unreadable(
        tr("Reading the file took longer than %1 seconds; it may be damaged").arg(limit / 1000.0));
}

MediaReport MediaReader::read_by_helper(const QString& path) const {
    QProcess process;
    process.setProgram(helper);
    // The path is one argument, never read by a shell; "--" keeps a name starting with "-" a name.
    process.setArguments({QStringLiteral("--"), path});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QEventLoop loop;
    bool timed_out = false;
    QTimer limit_timer;
    limit_timer.setSingleShot(true);
    QObject::connect(&limit_timer, &QTimer::timeout, &loop, [&] {
        timed_out = true;
        process.kill();
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            loop.quit();
        }
    });
    running = &process;
    waiting = &loop;
    process.start();
    limit_timer.start(limit);
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    running = nullptr;
    waiting = nullptr;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (timed_out) {
        return limit_passed();
    }
    if (stopped) {
        return unreadable(tr("The program is closing"));
    }
    if (process.error() == QProcess::FailedToStart) {
        return unreadable(
            tr("The media reader %1 could not be started: %2").arg(helper, process.errorString()));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return unreadable(tr("The media reader failed on this file"));
    }
    const std::optional<MediaReport> report = helper_report(process.readAllStandardOutput());
    return report ? *report : unreadable(tr("The media reader gave no report"));
}

namespace {

// The helper a worker thread keeps for its reads (sonabrel-probe --each): one start per thread
// instead of one per file. It goes with the thread, or when a read is given up.
struct StayingHelper {
    QString program;
    std::unique_ptr<QProcess> process;

    // Ends the helper and waits for it, so that none is left running (and none abandoned to the
    // QProcess destructor) when the thread goes: the thread pool ends idle threads after a while,
    // and the program's end ends them all. `gently`: its input is closed and it leaves by itself;
    // otherwise (a read given up) it is killed.
    void end(bool gently) {
        if (process && process->state() != QProcess::NotRunning) {
            if (gently) {
                process->closeWriteChannel();
            }
            if (!gently || !process->waitForFinished(2000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        process.reset();
    }
    ~StayingHelper() { end(true); }
};
thread_local StayingHelper staying_helper;

}  // namespace

MediaReport MediaReader::read_by_helper_here(const QString& path, const std::atomic<bool>* cancelled) const {
    StayingHelper& here = staying_helper;
    if (!here.process || here.program != helper || here.process->state() != QProcess::Running) {
        here.end(false);
        auto process = std::make_unique<QProcess>();
        process->setProgram(helper);
        process->setArguments({QStringLiteral("--each")});
        // What the parser says on its error stream would pile up unread for the helper's life.
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start();
        if (!process->waitForStarted(limit)) {
            return unreadable(
                tr("The media reader %1 could not be started: %2").arg(helper, process->errorString()));
        }
        here.program = helper;
        here.process = std::move(process);
    }
    QProcess& process = *here.process;
    // The path travels as bytes ending in a NUL, never read by a shell.
    process.write(QFile::encodeName(path) + QByteArray(1, '\0'));
    // Short waits, so that the program closing or the caller giving up ends the read at once.
    QElapsedTimer elapsed;
    elapsed.start();
    while (!process.canReadLine()) {
        if (process.state() != QProcess::Running) {
            here.end(false);
            return unreadable(tr("The media reader failed on this file"));
        }
        process.waitForReadyRead(50);
        const bool timed_out = elapsed.elapsed() > limit;
        if (!process.canReadLine() && (timed_out || stopped || (cancelled != nullptr && *cancelled))) {
            here.end(false);  // killed: the next read starts a fresh helper
            return timed_out ? limit_passed() : unreadable(tr("The program is closing"));
        }
    }
    const std::optional<MediaReport> report = helper_report(process.readLine().trimmed());
    if (!report || !report->readable) {
        // A refused file may have left the helper spent (it ends after running out of memory):
        // the next read starts a fresh one rather than write to one that is leaving.
        here.end(false);
    }
    return report ? *report : unreadable(tr("The media reader gave no report"));
}

MediaReport MediaReader::read_on_pool(const QString& path) const {
    // The watcher outlives this call when the limit passes: the parse cannot be interrupted.
    auto* watcher = new QFutureWatcher<MediaReport>;
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    QEventLoop loop;
    QObject::connect(watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    waiting = &loop;
    watcher->setFuture(QtConcurrent::run([probe = &parser, path] { return probe->probe(path); }));
    if (!watcher->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    waiting = nullptr;
    if (!watcher->isFinished()) {
        return stopped ? unreadable(tr("The program is closing")) : limit_passed();
    }
    return watcher->result();
}

}  // namespace sonabrel
