/*
 * Takes the program's dialog and desktop requests without showing or starting anything: each
 * request is recorded first, then answered. Dialog answers are used up from the front of a queue,
 * and several kinds of dialog share one queue, so a test must queue them in the order the program
 * will ask. Desktop answers come from flags, which hold until the test changes them.
 */
#include "scripted_dialogs.h"

namespace sonabrel::test {

void ScriptedDialogs::inform(QWidget*, const QString& title, const QString& text) {
    calls.append({QStringLiteral("inform"), title, text, {}, {}});
}

void ScriptedDialogs::show_error(QWidget*, const QString& title, const QString& text) {
    calls.append({QStringLiteral("error"), title, text, {}, {}});
}

void ScriptedDialogs::warn(QWidget*, const QString& title, const QString& text) {
    calls.append({QStringLiteral("warn"), title, text, {}, {}});
}

// Shares its queue with ask_ok_cancel: with only true queued, the first question of either kind
// gets true and the next gets false.
bool ScriptedDialogs::ask_yes_no(QWidget*, const QString& title, const QString& text) {
    calls.append({QStringLiteral("yes_no"), title, text, {}, {}});
    return answers.isEmpty() ? false : answers.dequeue();
}

bool ScriptedDialogs::ask_ok_cancel(QWidget*, const QString& title, const QString& text) {
    calls.append({QStringLiteral("ok_cancel"), title, text, {}, {}});
    return answers.isEmpty() ? false : answers.dequeue();
}

// Takes from the same queue as save_file and choose_folder; the empty text stands for a cancelled
// dialog.
QString ScriptedDialogs::open_file(QWidget*, const QString& title, const QString& folder, const QString& filter) {
    calls.append({QStringLiteral("open_file"), title, folder, filter, {}});
    return file_answers.isEmpty() ? QString() : file_answers.dequeue();
}

QStringList ScriptedDialogs::open_files(QWidget*, const QString& title, const QString& folder,
                                        const QString& filter) {
    calls.append({QStringLiteral("open_files"), title, folder, filter, {}});
    // One queued entry is the whole selection of one dialog, not a single file.
    return files_answers.isEmpty() ? QStringList() : files_answers.dequeue();
}

QString ScriptedDialogs::save_file(QWidget*, const QString& title, const QString& start, const QString& filter,
                                   const QString& default_suffix) {
    // The suffix is only recorded, not added to the answer, so a test queues the full file name.
    calls.append({QStringLiteral("save_file"), title, start, filter, default_suffix});
    return file_answers.isEmpty() ? QString() : file_answers.dequeue();
}

QString ScriptedDialogs::choose_folder(QWidget*, const QString& title, const QString& folder) {
    calls.append({QStringLiteral("folder"), title, folder, {}, {}});
    return file_answers.isEmpty() ? QString() : file_answers.dequeue();
}

QStringList ScriptedDialogs::titles() const {
    QStringList result;
    for (const DialogCall& call : calls) {
        result << call.title;
    }
    return result;
}

bool RecordingDesktop::open_url(const QUrl& url) {
    // Recorded even when opens_succeed is false, so a test can also check an attempt that failed.
    opened_urls.append(url);
    return opens_succeed;
}

bool RecordingDesktop::open_folder(const QString& folder) {
    opened_folders.append(folder);
    return opens_succeed;
}

bool RecordingDesktop::start_detached(const QString& program, const QStringList& arguments,
                                      const QString& working_folder) {
    launches.append({program, arguments, working_folder});
    return launches_succeed;
}

void RecordingDesktop::notify(const QString& summary, const QString& body) {
    // Stored before the callback runs, so the callback already finds this notification in the
    // list. Calling an empty std::function would throw, hence the test.
    notifications.append({summary, body});
    if (on_notify) {
        on_notify(summary, body);
    }
}

}  // namespace sonabrel::test
