#pragma once

#include "core/queue/job_store.h"
#include "core/util/status.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sonabrel {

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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Reads the store (the window's opening). An absent store is the empty queue; an unreadable one
    // is kept aside (see store_kept_aside) and the queue starts empty.
    void load();

    int count() const { return int(jobs_.size()); }
    const QueuedJob& at(int row) const { return jobs_.at(row); }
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

    const JobStore& store() const { return store_; }
    // How long a change waits for another copy of the program to finish its own.
    void set_lock_wait_ms(int wait_ms) { lock_wait_ms_ = wait_ms; }

signals:
    // The list was replaced from the store; selections on it are gone.
    void refilled();
    // An unreadable store was given a new name beside it. `written_back`: the list shown was then
    // stored again in its place (a store that went bad while the list was open).
    void store_kept_aside(const QString& kept_path, const QString& reason, bool written_back);
    // A poll found an unreadable store and could not keep it aside.
    void store_problem(const QString& message);

private:
    // Under the lock: brings the list up to the store, or keeps an unreadable store aside.
    Status sync_locked(bool* kept_aside);
    void adopt(const QStringList& lines);
    bool same_lines(const QStringList& lines) const;
    quint64 next_id() { return ++last_id_; }

    JobStore store_;
    QList<QueuedJob> jobs_;
    StoreStamp stamp_;
    quint64 last_id_ = 0;
    int lock_wait_ms_ = 5000;
};

}  // namespace sonabrel
