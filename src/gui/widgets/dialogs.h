#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace sonabrel {

// Every message box and file dialog of the program goes through this interface: the program uses
// QtDialogs, tests use a scripted double that records what was asked and answers from a queue.
// `filter` is a Qt name filter such as "AC3 (*.ac3)".
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void show_error(QWidget* parent, const QString& title, const QString& text) = 0;
    // Something went wrong and the program has mended it; the user should know.
    virtual void warn(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual bool ask_ok_cancel(QWidget* parent, const QString& title, const QString& text) = 0;

    virtual QString open_file(QWidget* parent, const QString& title, const QString& folder,
                              const QString& filter) = 0;
    virtual QStringList open_files(QWidget* parent, const QString& title, const QString& folder,
                                   const QString& filter) = 0;
    // `start` is the folder joined with the proposed file name; returns an empty text on cancel.
    virtual QString save_file(QWidget* parent, const QString& title, const QString& start,
                              const QString& filter, const QString& default_suffix) = 0;
    virtual QString choose_folder(QWidget* parent, const QString& title, const QString& folder) = 0;
};

}  // namespace sonabrel
