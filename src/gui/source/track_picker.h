#pragma once

#include "core/source/track_table.h"

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace sonabrel {

// The modal "Audio Track Selection" window of an auto job: one Track menu over the track table and
// a preview of the command the picked track would run. Closing it counts as Cancel.
class TrackPicker : public QDialog {
    Q_OBJECT

public:
    TrackPicker(const TrackTable& tracks, const QString& remembered_command, QWidget* main_window);

    // 0-based index of the selected label (the whole number after "#", minus 1).
    int selected_index() const;
    QString preview_text() const;

    QComboBox* track_menu() const { return menu; }
    QPushButton* confirm_button() const { return confirm; }
    QPushButton* cancel_button() const { return cancel; }

private:
    void update_preview();

    QString command;
    QComboBox* menu = nullptr;
    QPlainTextEdit* preview = nullptr;
    QPushButton* confirm = nullptr;
    QPushButton* cancel = nullptr;
};

// Runs the picker modally, its top-left corner at the main window's; the picked 0-based track
// index, or nothing when the user cancelled or closed it.
std::optional<int> track_window(const TrackTable& tracks, const QString& remembered_command,
                                QWidget* main_window);

}  // namespace sonabrel
