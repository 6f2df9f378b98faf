#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace sonabrel {

// What the program asks of the desktop around it: web pages, folders, detached tools and the
// clipboard. The program uses QtDesktop; tests use a recording double.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual bool open_url(const QUrl& url) = 0;
    virtual bool open_folder(const QString& folder) = 0;
    // Starts a program directly (never through a shell) and does not wait for it.
    virtual bool start_detached(const QString& program, const QStringList& arguments,
                                const QString& working_folder) = 0;
    virtual void set_clipboard_text(const QString& text) = 0;
    virtual QString clipboard_text() const = 0;
};

}  // namespace sonabrel
