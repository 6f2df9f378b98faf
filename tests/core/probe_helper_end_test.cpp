// The media reader's staying helpers (one per worker thread of a batch read) end with their
// threads: none is left running, and none is abandoned to the toolkit's "Destroyed while process
// is still running" warning in the error log.

#include "core/source/media_reader.h"
#include "core/source/mediainfo_probe.h"
#include "process_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrentMap>

#include <unistd.h>

using namespace sonabrel;

namespace {

QStringList warnings;

void record(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) {
        warnings << text;
    }
}

// The probe helpers this process has running now (other tests may run their own meanwhile).
int helpers_running() {
    int count = 0;
    const QByteArray parent = " " + QByteArray::number(::getpid()) + " ";
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        const QString folder = processes.next();
        QFile line(folder + QStringLiteral("/cmdline"));
        QFile stat(folder + QStringLiteral("/stat"));
        if (!line.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly) ||
            !line.readAll().startsWith(QByteArray(SONABREL_PROBE_HELPER) + '\0' + "--each")) {
            continue;
        }
        // "pid (name) state ppid ...": the parent's id stands after the state letter.
        const QByteArray fields = stat.readAll();
        const qsizetype after_name = fields.lastIndexOf(')');
        if (fields.mid(after_name + 2).indexOf(parent) == 1) {
            ++count;
        }
    }
    return count;
}

}  // namespace

TEST(ProbeHelperEnd, HelpersEndWithTheirThreadsWithoutAWarning) {
    test::ensure_core_application();
    QTemporaryDir dir;
    QStringList files;
    for (int n = 0; n < 4; ++n) {
        const QString path = dir.filePath(QStringLiteral("not media %1.txt").arg(n));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("plain text, read by the helper and found to hold no media\n");
        files << path;
    }
    const MediaInfoProbe parser;
    MediaReader reader(parser, QStringLiteral(SONABREL_PROBE_HELPER), 10000);
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    pool.setExpiryTimeout(200);
    // Helpers that earlier tests left on the global pool's threads (they end when those do).
    const int before = helpers_running();
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(record);
    QtConcurrent::blockingMap(&pool, files, [&reader](const QString& path) { reader.probe_here(path); });
    EXPECT_GE(helpers_running(), before + 1);
    // The pool ends its idle threads; their helpers go with them.
    QElapsedTimer waited;
    waited.start();
    while (pool.activeThreadCount() > 0 || waited.elapsed() < 1500) {
        QThread::msleep(50);
    }
    pool.waitForDone();
    qInstallMessageHandler(previous);
    EXPECT_LE(helpers_running(), before);
    EXPECT_TRUE(warnings.filter(QStringLiteral("Destroyed while process")).isEmpty())
        << warnings.join('\n').toStdString();
}
