#pragma once

#include "gui/widgets/desktop.h"
#include "gui/widgets/dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace sonabrel::test {

// One box or dialog the program asked for, as the user would have seen it.
struct DialogCall {
    QString
        kind;  // "inform", "error", "warn", "yes_no", "ok_cancel", "open_file", "open_files", "save_file", "folder"
    QString title;
    QString text;    // message text; for file dialogs the start folder or path
    QString filter;  // file dialogs only
    QString default_suffix;
};

// Answers from queues, records every call. A question without a queued answer is answered "no"
// (or cancel), so a test never blocks on a modal box.
class ScriptedDialogs final : public Dialogs {
public:
    QList<DialogCall> calls;
    QQueue<bool> answers;
    QQueue<QString> file_answers;
    QQueue<QStringList> files_answers;

    void inform(QWidget* parent, const QString& title, const QString& text) override;
    void show_error(QWidget* parent, const QString& title, const QString& text) override;
    void warn(QWidget* parent, const QString& title, const QString& text) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    bool ask_ok_cancel(QWidget* parent, const QString& title, const QString& text) override;
    QString open_file(QWidget* parent, const QString& title, const QString& folder,
                      const QString& filter) override;
    QStringList open_files(QWidget* parent, const QString& title, const QString& folder,
                           const QString& filter) override;
    QString save_file(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                      const QString& default_suffix) override;
    QString choose_folder(QWidget* parent, const QString& title, const QString& folder) override;

    // Titles of all calls, in order: handy for asserting what the user saw.
    QStringList titles() const;
    void clear() { calls.clear(); }
};

class RecordingDesktop final : public Desktop {
public:
    struct Launch {
        QString program;
        QStringList arguments;
        QString working_folder;
    };

    QList<QUrl> opened_urls;
    QStringList opened_folders;
    struct Notification {
        QString summary;
        QString body;
    };

    QList<Launch> launches;
    QList<Notification> notifications;
    // Also called for each notification (a test that sends them on to a bus).
    std::function<void(const QString& summary, const QString& body)> on_notify;
    QString clipboard;
    bool launches_succeed = true;
    bool opens_succeed = true;  // false: no program opens folders and web pages here

    bool open_url(const QUrl& url) override;
    bool open_folder(const QString& folder) override;
    bool start_detached(const QString& program, const QStringList& arguments,
                        const QString& working_folder) override;
    void set_clipboard_text(const QString& text) override { clipboard = text; }
    QString clipboard_text() const override { return clipboard; }
    void notify(const QString& summary, const QString& body) override;
};

}  // namespace sonabrel::test
