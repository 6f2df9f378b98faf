/*
 * Reads process states and parent links from /proc, and signals and reaps processes with kill()
 * and waitpid(). A tree walk takes one listing of all parent links and follows it breadth first
 * from the root. No state is kept between calls, so a result is a snapshot: processes may start or
 * end before a signal reaches them. Reaping comes after killing, since a killed child stays a
 * zombie until its parent waits for it.
 */
#include "core/process/process_tree.h"

#ifdef Q_OS_LINUX

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QThread>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace sonabrel::process_tree {

namespace {

// A state of '\0' means that the process has gone or its stat file could not be read; the parent
// is then 0.
struct StatFields {
    char state = '\0';
    ProcessId parent = 0;
};

// /proc/<pid>/stat is "pid (name) state ppid ..."; the name may hold blanks and parentheses, so
// the fields are read after the last ")".
StatFields read_stat(ProcessId process) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(process));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray text = file.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0) {
        return {};
    }
    // For "42 (a b) S 7 ..." this splits " S 7 ...": simplified() drops the leading blank, so
    // fields[0] is "S" and fields[1] is "7".
    const QList<QByteArray> fields = text.mid(close + 1).simplified().split(' ');
    if (fields.size() < 2 || fields[0].isEmpty()) {
        return {};
    }
    return StatFields{fields[0].at(0), fields[1].toLongLong()};
}

QHash<ProcessId, QList<ProcessId>> children_by_parent() {
    QHash<ProcessId, QList<ProcessId>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const ProcessId process = entry.toLongLong(&numeric);
        if (!numeric) {
            continue;
        }
        const StatFields stat = read_stat(process);
        // A process that ended after the folder was listed is left out, instead of being filed
        // under the default parent 0.
        if (stat.state != '\0') {
            children[stat.parent].append(process);
        }
    }
    return children;
}

TreeAction send(const QList<ProcessId>& processes, int signal_number) {
    TreeAction action;
    for (const ProcessId process : processes) {
        // To kill(), 0 means the caller's own process group and -1 nearly every process, so such
        // ids must not get through. The "::" picks the system call over this namespace's kill().
        if (process > 0 && ::kill(static_cast<pid_t>(process), signal_number) == 0) {
            action.signalled.append(process);
        } else {
            action.gone.append(process);
        }
    }
    return action;
}

}  // namespace

QList<ProcessId> descendants(ProcessId root) {
    const QHash<ProcessId, QList<ProcessId>> children = children_by_parent();
    QList<ProcessId> found;
    QList<ProcessId> queue{root};
    // The links are read at different moments and ids are reused, so they could form a loop; this
    // set ends the walk then, and keeps the root out of its own result.
    QSet<ProcessId> seen{root};
    while (!queue.isEmpty()) {
        const ProcessId current = queue.takeFirst();
        for (const ProcessId child : children.value(current)) {
            if (!seen.contains(child)) {
                seen.insert(child);
                found.append(child);
                queue.append(child);
            }
        }
    }
    return found;
}

QList<ProcessId> with_descendants(const QList<ProcessId>& roots) {
    QList<ProcessId> all;
    QSet<ProcessId> seen;
    const auto add = [&](ProcessId process) {
        if (process > 0 && !seen.contains(process)) {
            seen.insert(process);
            all.append(process);
        }
    };
    for (const ProcessId root : roots) {
        add(root);
    }
    for (const ProcessId root : roots) {
        for (const ProcessId child : descendants(root)) {
            add(child);
        }
    }
    return all;
}

TreeAction suspend(const QList<ProcessId>& processes) {
    return send(processes, SIGSTOP);
}

TreeAction resume(const QList<ProcessId>& processes) {
    return send(processes, SIGCONT);
}

TreeAction kill(const QList<ProcessId>& processes) {
    return send(processes, SIGKILL);
}

QList<ProcessId> reap_children(const QList<ProcessId>& processes, int timeout_ms) {
    QList<ProcessId> pending;
    for (const ProcessId process : processes) {
        // A zombie still has its stat file, so a child that has already ended is found here too.
        // Only direct children can be waited for.
        if (process > 0 && parent(process) == self()) {
            pending.append(process);
        }
    }
    QList<ProcessId> reaped;
    QElapsedTimer clock;
    clock.start();
    while (!pending.isEmpty()) {
        // Backwards, because removeAt() shifts the entries behind i.
        for (qsizetype i = pending.size() - 1; i >= 0; --i) {
            const pid_t result = ::waitpid(static_cast<pid_t>(pending[i]), nullptr, WNOHANG);
            // ECHILD means there is no such child left to wait for: it is dropped, but not
            // reported as reaped. A result of 0 means it still runs.
            if (result == pending[i] || (result < 0 && errno == ECHILD)) {
                if (result == pending[i]) {
                    reaped.append(pending[i]);
                }
                pending.removeAt(i);
            }
        }
        // Checked after a pass, so a timeout of 0 still tries each child once.
        if (pending.isEmpty() || clock.elapsed() >= timeout_ms) {
            break;
        }
        QThread::msleep(5);
    }
    return reaped;
}

char state(ProcessId process) {
    return process > 0 ? read_stat(process).state : '\0';
}

ProcessId parent(ProcessId process) {
    return process > 0 ? read_stat(process).parent : 0;
}

ProcessId self() {
    return static_cast<ProcessId>(::getpid());
}

}  // namespace sonabrel::process_tree

#endif
