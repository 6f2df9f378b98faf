/*
 * Reports the start-up result as one box per entry: repairs as warnings first, then messages as
 * errors, then notices as information. Empty lists show nothing, and a null parent is passed on
 * unchanged.
 */
#include "gui/shell/start_up.h"

#include "gui/widgets/dialogs.h"

#include <QCoreApplication>

namespace sonabrel {

void show_start_up_messages(const StartUp& start, Dialogs& dialogs, QWidget* parent) {
    for (const QString& repair : start.repairs) {
        dialogs.warn(parent, QCoreApplication::translate("StartUp", "Warning"), repair);
    }
    for (const QString& message : start.messages) {
        dialogs.show_error(parent, QCoreApplication::translate("StartUp", "Error"), message);
    }
    for (const QString& notice : start.notices) {
        dialogs.inform(parent, QCoreApplication::translate("StartUp", "Info"), notice);
    }
}

}  // namespace sonabrel
