#include "core/process/process_tree.h"

#ifndef Q_OS_LINUX

#include <QCoreApplication>

// Systems without a version of their own yet: nothing is found and nothing is signalled, so a
// pause or cancel does nothing instead of touching processes that are not ours.
namespace sonabrel::process_tree {

QList<ProcessId> descendants(ProcessId) {
    return {};
}

QList<ProcessId> with_descendants(const QList<ProcessId>& roots) {
    return roots;
}

TreeAction suspend(const QList<ProcessId>& processes) {
    return TreeAction{{}, processes};
}

TreeAction resume(const QList<ProcessId>& processes) {
    return TreeAction{{}, processes};
}

TreeAction kill(const QList<ProcessId>& processes) {
    return TreeAction{{}, processes};
}

QList<ProcessId> reap_children(const QList<ProcessId>&, int) {
    return {};
}

char state(ProcessId) {
    return '\0';
}

ProcessId parent(ProcessId) {
    return 0;
}

ProcessId self() {
    return static_cast<ProcessId>(QCoreApplication::applicationPid());
}

}  // namespace sonabrel::process_tree

#endif
