#pragma once

#include <QList>
#include <QtGlobal>

// Pause, resume and cancel act on the tools a job started and on whatever those started in turn.
// The functions here find such processes and signal them one by one; the Linux version reads
// /proc and uses SIGSTOP, SIGCONT and SIGKILL (process_tree_linux.cpp). Other systems get their
// own file beside it.
namespace sonabrel::process_tree {

using ProcessId = qint64;

// What a signalling call did: the processes it reached, and those already gone (ignored).
struct TreeAction {
    QList<ProcessId> signalled;
    QList<ProcessId> gone;

    bool operator==(const TreeAction&) const = default;
};

// The children of `root`, their children and so on (not `root` itself), parents before their
// children. Empty when `root` has none or is gone.
QList<ProcessId> descendants(ProcessId root);

// `roots` followed by the descendants of each, without repeats: the order the signals go in.
QList<ProcessId> with_descendants(const QList<ProcessId>& roots);

// Stops, continues or kills each process of the list.
TreeAction suspend(const QList<ProcessId>& processes);
TreeAction resume(const QList<ProcessId>& processes);
TreeAction kill(const QList<ProcessId>& processes);

// Collects the exit status of those listed processes that are this program's own children and have
// ended, waiting up to `timeout_ms` for them, so that none stays behind as a zombie. Returns the
// reaped ones. Processes run by a QProcess are reaped by it and must not be passed here.
QList<ProcessId> reap_children(const QList<ProcessId>& processes, int timeout_ms);

// The one-letter scheduler state of a process ('R' running, 'S' sleeping, 'T' stopped, 'Z' zombie,
// ...), or '\0' when there is no such process.
char state(ProcessId process);

// The parent of a process, or 0 when there is no such process.
ProcessId parent(ProcessId process);

// This program's own process id.
ProcessId self();

}  // namespace sonabrel::process_tree
