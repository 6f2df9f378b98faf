/*
 * Declares the Dialogs used when a real user sits at the screen. It holds no state, so one object
 * can serve any number of windows, each passed as `parent`.
 */
#pragma once

#include "gui/widgets/dialogs.h"

namespace sonabrel {

class QtDialogs final : public Dialogs {
public:
    void inform(QWidget* parent, const QString& title, const QString& text) override;
    void show_error(QWidget* parent, const QString& title, const QString& text) override;
    void warn(QWidget* parent, const QString& title, const QString& text) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    bool ask_ok_cancel(QWidget* parent, const QString& title, const QString& text) override;
    // Returns an empty text on cancel, as choose_folder() does; open_files() returns an empty
    // list.
    QString open_file(QWidget* parent, const QString& title, const QString& folder,
                      const QString& filter) override;
    QStringList open_files(QWidget* parent, const QString& title, const QString& folder,
                           const QString& filter) override;
    // `default_suffix` is added only to a name typed without one.
    QString save_file(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                      const QString& default_suffix) override;
    QString choose_folder(QWidget* parent, const QString& title, const QString& folder) override;
};

}  // namespace sonabrel
