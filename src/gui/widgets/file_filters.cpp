/*
 * Builds the name filters for the file dialogs as Qt filter text, where `;;` parts one entry from
 * the next and blanks part the patterns inside the brackets.
 */
#include "gui/widgets/file_filters.h"

#include "core/batch/batch_files.h"

#include <QCoreApplication>

namespace sonabrel {

QString all_files_filter() {
#ifdef Q_OS_WIN
    return QStringLiteral("All Files (*.*)");
#else
    return QStringLiteral("All Files (*)");
#endif
}

QString open_dialog_filter() {
    return QCoreApplication::translate("FileFilters", "Media files") + QStringLiteral(" (") +
           media_file_patterns().join(QLatin1Char(' ')) + QStringLiteral(");;") + all_files_filter();
}

}  // namespace sonabrel
