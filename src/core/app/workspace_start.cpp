/*
 * Runs the start-up steps on the working folder in a fixed order and gathers what the user must be
 * told. Failures and repairs come back from the INI step by two routes, its return value and a
 * list it fills, and each repair is turned into a translated sentence here. Nothing is shown from
 * this code; the caller presents the result.
 */
#include "core/app/workspace_start.h"

#include "core/jobs/log_housekeeping.h"
#include "core/settings/config_params.h"

#include <QCoreApplication>
#include <QDir>

namespace sonabrel {

namespace {

QString repair_notice(const IniRepair& repair) {
    // set_aside holds the reason a file could not be read at all, and being non-empty is what
    // marks that case. Otherwise only single lines were lost, and the damage counts are used.
    if (!repair.set_aside.isEmpty()) {
        return QCoreApplication::translate("StartUp",
                                           "The settings file %1 could not be read (%2). It was set aside "
                                           "as %3, and a new one with the default settings was written in "
                                           "its place.")
            .arg(QDir::toNativeSeparators(repair.file), repair.set_aside,
                 QDir::toNativeSeparators(repair.backup));
    }
    return QCoreApplication::translate(
               "StartUp",
               "The settings file %1 was damaged and has been repaired: %2 of its lines "
               "could not be read and were left out (the first is line %3).\n\n"
               "The damaged original is kept as %4")
        .arg(QDir::toNativeSeparators(repair.file), QString::number(repair.damage.lines),
             QString::number(repair.damage.first_line), QDir::toNativeSeparators(repair.backup));
}

}  // namespace

StartUp prepare_workspace(const Workspace& workspace) {
    StartUp start;
    workspace.create_folders();
    QList<IniRepair> repairs;
    start.messages = create_config_params(workspace, &repairs);
    for (const IniRepair& repair : repairs) {
        start.repairs << repair_notice(repair);
    }
    prune_logs_at_start(workspace);
    return start;
}

}  // namespace sonabrel
