#pragma once

#include "core/queue/job_store.h"
#include "core/util/status.h"

#include <QAbstractListModel>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <memory>

// Only the .cpp needs the watcher itself.
template <typename T>
class QFutureWatcher;

namespace sonabrel {

// An unreadable store that was given a new name beside it.
struct StoreSetAside {
    QString kept_path;
    QString reason;
    // The job lines read whole from it and listed in its place (when the list was empty).
    qsizetype recovered = 0;
    // Bytes of it that could not be read.
    qint64 unread_bytes = 0;
    // The list (the last good state, or what was recovered) was stored again in its place.
    bool written_back = false;
    // The list that was shown before was kept; what the file held was not listed.
    bool kept_shown_list = false;
};

// One line of the queue. The id tells apart lines of the same text (the same job can be queued
// twice) and follows a line through refills from the store; it is never stored.
struct QueuedJob {
    quint64 id = 0;
    QString line;
};

// The job list and the store it is always written to. Every change takes the store's lock,
// re-reads the store (so lines that another copy of the program added or removed meanwhile are
// kept as they are), applies only its own change and rewrites the store atomically; the list
// changes only once the store is written. The poll keeps the list equal to the store when another
// copy changes it, and reads nothing while the file's stamp is unchanged.
//
// As a list model it shows one row per line (the display text is the line itself).
class JobQueue : public QAbstractListModel {
    Q_OBJECT

public:
    explicit JobQueue(QString store_path, QObject* parent = nullptr);
    ~JobQueue() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // What a screen reader says for a job line instead of the whole line: its input's name, its
    // codec and its output ("Input film.mkv, codec AC3, output /videos/film.ac3"), the list's
    // Qt::AccessibleTextRole.
    static QString spoken_job(const QString& line);

    // Reads the store (the window's opening). An absent store is the empty queue; an unreadable one
    // is kept aside (see store_kept_aside) and the queue starts empty.
    void load();
    // The same, with the file read and decoded on a worker thread: the window is not held while a
    // long queue is read. The model shows no rows until the read is taken in (on the GUI thread,
    // as soon as it is done); everything below that needs the list waits for it first.
    void load_in_background();

    int count() const;
    const QueuedJob& at(int row) const;
    QStringList lines() const;
    // The row of the line with `id`; -1 when the line has gone.
    int row_of(quint64 id) const;

    // Adds lines at the end, with one store write however many they are.
    Status append(const QStringList& lines);
    // Removes the lines with these ids that are still listed (a line deleted meanwhile, here or in
    // another copy of the program, removes nothing else).
    Status remove(const QList<quint64>& ids);

    // One poll of the store. Returns whether it read the file (only when its stamp has changed).
    bool poll();
    // The window's poll: when the stamp has changed, the file is read, decoded and matched to the
    // list on a worker thread, and the list takes the result on the GUI thread, unless it changed
    // meanwhile (the next poll then looks again). An unreadable store is handled as poll() does.
    // Tells whether a read was started (poll_settled follows it); an unchanged store needs none.
    bool poll_in_background();

    const JobStore& store() const { return store_; }
    // How long a change waits for another copy of the program to finish its own.
    void set_lock_wait_ms(int wait_ms) { lock_wait_ms_ = wait_ms; }

signals:
    // The list was replaced from the store; selections on it are gone.
    void refilled();
    // An unreadable store was given a new name beside it, and the job lines that still stood whole
    // in it were listed (when nothing was listed yet). Emitted once the store's lock is released,
    // so whoever shows it to the user holds up no other writer meanwhile.
    void store_kept_aside(const sonabrel::StoreSetAside& aside);
    // A poll found an unreadable store and could not keep it aside.
    void store_problem(const QString& message);
    // A background poll's read is over: its result was taken in, or dropped as older than the list.
    void poll_settled();

private:
    // Under the lock: brings the list up to the store, or keeps an unreadable store aside (listing
    // what can be recovered of it, and storing the list in its place).
    Status sync_locked(bool* kept_aside);
    // Emits the notices (stores kept aside, problems) gathered under a lock that is now released.
    void announce();
    void take_loaded_locked(const JobStoreLock& lock, StoreRead read);
    bool poll_locked();
    // A change of the list and the store: takes the lock, syncs, then runs `change` (told whether an
    // unreadable store was just kept aside).
    Status change_locked(const std::function<Status(bool kept_aside)>& change);
    Status append_locked(const QStringList& lines);
    Status remove_locked(const QList<quint64>& ids, bool kept_aside);
    // Takes in what the opening read found.
    void take_loaded(StoreRead read);
    // Waits for a read started by load_in_background() and takes it in.
    void finish_loading() const;
    void take_polled();
    void take_polled_result();
    void adopt(const QStringList& lines);
    void replace_jobs(QList<QueuedJob> matched);

    JobStore store_;
    QList<QueuedJob> jobs_;
    // Counts the changes of jobs_, so that a result computed from an older list is not taken in.
    quint64 version_ = 0;
    StoreStamp stamp_;
    quint64 last_id_ = 0;
    int lock_wait_ms_ = 5000;
    // Signals held back while the store's lock is held.
    QList<std::function<void()>> notices_;

    bool loading_ = false;
    std::unique_ptr<QFutureWatcher<StoreRead>> load_watcher_;
    struct Polled {
        StoreRead read;
        QList<QueuedJob> matched;  // the read's lines with the ids of the list they were matched to
    };
    std::unique_ptr<QFutureWatcher<Polled>> poll_watcher_;
    quint64 poll_version_ = 0;
    StoreStamp poll_stamp_;
};

}  // namespace sonabrel

Q_DECLARE_METATYPE(sonabrel::StoreSetAside)
