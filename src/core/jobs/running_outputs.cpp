#include "core/jobs/running_outputs.h"

#include "core/util/stored_file.h"
#include "core/util/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <atomic>

#include <unistd.h>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(RunningOutputsText)

namespace {

// When a process started, in clock ticks since boot (field 22 of /proc/<pid>/stat): with the
// process id it names one process, even after the id has been used again.
QByteArray start_time(qint64 process) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(process));
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    const QByteArray text = file.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0) {
        return QByteArray();
    }
    // After the name come the fields from the third on; the start time is the 22nd.
    const QList<QByteArray> fields = text.mid(close + 1).simplified().split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

QString mark_name_prefix(qint64 process) {
    return QStringLiteral("%1-%2-").arg(process).arg(QString::fromLatin1(start_time(process)));
}

// Whether the process that made a mark named "<pid>-<start time>-<n>.txt" is still running.
bool maker_running(const QString& mark_name) {
    const QStringList parts = mark_name.split(QLatin1Char('-'));
    if (parts.size() < 3) {
        return false;
    }
    bool number = false;
    const qint64 process = parts[0].toLongLong(&number);
    if (!number || process <= 0) {
        return false;
    }
    return mark_name.startsWith(mark_name_prefix(process)) && !start_time(process).isEmpty();
}

QString free_partial_name(const QString& output) {
    QString candidate = output + QStringLiteral(".partial");
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n) {
        candidate = output + QStringLiteral(".partial (%1)").arg(n);
    }
    return candidate;
}

}  // namespace

QString running_outputs_folder(const QString& workspace_root) {
    return workspace_root + QStringLiteral("/Runtime/running");
}

RunningOutputMark::RunningOutputMark(const QString& folder, const QString& output) {
    static std::atomic<int> counter{0};
    if (!QDir().mkpath(folder)) {
        return;
    }
    const QString name = mark_name_prefix(::getpid()) + QString::number(++counter) + QStringLiteral(".txt");
    QSaveFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly) && file.write(output.toUtf8()) >= 0 && file.commit()) {
        mark = file.fileName();
    }
}

RunningOutputMark::~RunningOutputMark() {
    release();
}

void RunningOutputMark::release() {
    if (!mark.isEmpty()) {
        QFile::remove(mark);
        mark.clear();
    }
}

QList<InterruptedOutput> settle_interrupted_outputs(const QString& folder, bool own_jobs) {
    QList<InterruptedOutput> settled;
    const QString own_prefix = mark_name_prefix(::getpid());
    // Every start looks here: the ".txt" names are picked by hand, as a name filter would be
    // compiled into a regular expression first.
    const QStringList marks = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : marks) {
        if (!name.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
            continue;
        }
        const bool own = name.startsWith(own_prefix);
        if ((own && !own_jobs) || (!own && maker_running(name))) {
            continue;
        }
        const QString mark = folder + QLatin1Char('/') + name;
        // A mark holds one path: anything larger, or anything that is no regular file, is not one
        // of ours and is left where it is.
        const StoredFileRead read = read_stored_file(mark, kSmallFileLimit);
        if (!read.ok()) {
            continue;
        }
        const QString output = QString::fromUtf8(read.bytes);
        InterruptedOutput interrupted{output, QString()};
        if (!output.isEmpty() && QFileInfo(output).isFile()) {
            const QString kept = free_partial_name(output);
            if (QFile::rename(output, kept)) {
                interrupted.kept_as = kept;
            } else {
                continue;  // keep the mark: the next start tries again
            }
        }
        QFile::remove(mark);
        settled.append(interrupted);
    }
    return settled;
}

QString interrupted_outputs_message(const QList<InterruptedOutput>& outputs) {
    QStringList kept;
    for (const InterruptedOutput& output : outputs) {
        if (!output.kept_as.isEmpty()) {
            kept.append(QDir::toNativeSeparators(output.kept_as));
        }
    }
    if (kept.isEmpty()) {
        return QString();
    }
    return RunningOutputsText::tr("The program ended while a job was running. What the job had written was kept under a "
              "name that shows it is not finished:") +
           QStringLiteral("\n\n") + kept.join(QLatin1Char('\n'));
}

}  // namespace sonabrel
