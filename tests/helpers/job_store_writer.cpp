// A second copy of the program's queue, for tests that change one store from several processes:
// job_store_writer <store> <prefix> <count> <start at, ms since the epoch>
// waits for the start time, then adds <count> lines "<prefix> <n>" one change at a time, polling
// between changes as the job manager does. Exits 0 when every change was stored.
#include "core/queue/job_queue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5) {
        std::fprintf(stderr, "usage: job_store_writer <store> <prefix> <count> <start ms>\n");
        return 2;
    }
    sonabrel::JobQueue queue(arguments.at(1));
    queue.set_lock_wait_ms(30000);
    queue.load();
    const int count = arguments.at(3).toInt();
    const qint64 start = arguments.at(4).toLongLong();
    while (QDateTime::currentMSecsSinceEpoch() < start) {
        QThread::msleep(1);
    }
    for (int n = 0; n < count; ++n) {
        queue.poll();
        const sonabrel::Status added = queue.append({QStringLiteral("%1 %2").arg(arguments.at(2)).arg(n)});
        if (!added) {
            std::fprintf(stderr, "%s\n", qPrintable(added.error()));
            return 1;
        }
    }
    return 0;
}
