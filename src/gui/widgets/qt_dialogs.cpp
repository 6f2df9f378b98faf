/*
 * Answers the Dialogs interface with Qt's own message boxes and file dialogs. Each call blocks
 * until the user has answered, and the result comes back as a plain value, with nothing kept
 * between calls. Most go straight to a static Qt function; save_file() sets up its dialog by hand.
 */
#include "gui/widgets/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace sonabrel {

void QtDialogs::inform(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::information(parent, title, text);
}

void QtDialogs::show_error(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text);
}

void QtDialogs::warn(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text);
}

bool QtDialogs::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
    // No is the default button, so Enter pressed without thought does not agree.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

bool QtDialogs::ask_ok_cancel(QWidget* parent, const QString& title, const QString& text) {
    // Shown with the error icon, and here Ok is the default: Enter goes ahead, Escape cancels.
    return QMessageBox::critical(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

QString QtDialogs::open_file(QWidget* parent, const QString& title, const QString& folder,
                             const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QStringList QtDialogs::open_files(QWidget* parent, const QString& title, const QString& folder,
                                  const QString& filter) {
    return QFileDialog::getOpenFileNames(parent, title, folder, filter);
}

QString QtDialogs::save_file(QWidget* parent, const QString& title, const QString& start,
                             const QString& filter, const QString& default_suffix) {
    // Built by hand because the static getSaveFileName() takes no default suffix.
    QFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QString suffix = default_suffix;
    // Both ".ac3" and "ac3" are accepted; either way a typed "song" is returned as "song.ac3".
    if (suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::choose_folder(QWidget* parent, const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

}  // namespace sonabrel
