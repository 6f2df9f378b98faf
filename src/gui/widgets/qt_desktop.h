/*
 * Declares the Desktop that passes requests on to the real desktop through Qt.
 */
#pragma once

#include "gui/widgets/desktop.h"

namespace sonabrel {

class QtDesktop final : public Desktop {
public:
    bool open_url(const QUrl& url) override;
    bool open_folder(const QString& folder) override;
    // True means the program was started; it then runs on independently, and its exit is not
    // reported.
    bool start_detached(const QString& program, const QStringList& arguments,
                        const QString& working_folder) override;
    void set_clipboard_text(const QString& text) override;
    QString clipboard_text() const override;
    void notify(const QString& summary, const QString& body) override;
};

}  // namespace sonabrel
