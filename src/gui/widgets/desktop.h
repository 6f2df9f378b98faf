#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace sonabrel {

// What the program asks of the desktop around it: web pages, folders, detached tools, the
// clipboard and notifications. The program uses QtDesktop; tests use a recording double.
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
    // A notification in the desktop's own place for them; nothing at all when the desktop has no
    // notification service. Never waits for the desktop.
    virtual void notify(const QString& summary, const QString& body) = 0;
};

}  // namespace sonabrel
