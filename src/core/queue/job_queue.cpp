#include "core/queue/job_queue.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace sonabrel {

namespace {

QString tr_queue(const char* text) {
    return QCoreApplication::translate("JobQueue", text);
}

}  // namespace

JobQueue::JobQueue(QString store_path, QObject* parent)
    : QAbstractListModel(parent), store_(std::move(store_path)) {}

int JobQueue::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant JobQueue::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count() || (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return jobs_.at(index.row()).line;
}

QStringList JobQueue::lines() const {
    QStringList result;
    result.reserve(jobs_.size());
    for (const QueuedJob& job : jobs_) {
        result.append(job.line);
    }
    return result;
}

int JobQueue::row_of(quint64 id) const {
    const auto found =
        std::find_if(jobs_.cbegin(), jobs_.cend(), [id](const QueuedJob& job) { return job.id == id; });
    return found == jobs_.cend() ? -1 : int(found - jobs_.cbegin());
}

bool JobQueue::same_lines(const QStringList& lines) const {
    if (lines.size() != jobs_.size()) {
        return false;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i) != jobs_.at(i).line) {
            return false;
        }
    }
    return true;
}

// Lines only ever leave the queue or join it at its end, so the lines that stayed are matched to
// the old ones in order: each keeps the id of the first old line of its text after the last match.
void JobQueue::adopt(const QStringList& lines) {
    if (same_lines(lines)) {
        return;
    }
    QHash<QString, QList<qsizetype>> old_rows;
    old_rows.reserve(jobs_.size());
    for (qsizetype row = 0; row < jobs_.size(); ++row) {
        old_rows[jobs_.at(row).line].append(row);
    }
    QHash<QString, qsizetype> next_candidate;
    QList<QueuedJob> adopted;
    adopted.reserve(lines.size());
    qsizetype last_match = -1;
    for (const QString& line : lines) {
        quint64 id = 0;
        const auto rows = old_rows.constFind(line);
        if (rows != old_rows.cend()) {
            qsizetype& candidate = next_candidate[line];
            while (candidate < rows->size() && rows->at(candidate) <= last_match) {
                ++candidate;
            }
            if (candidate < rows->size()) {
                last_match = rows->at(candidate);
                id = jobs_.at(last_match).id;
                ++candidate;
            }
        }
        adopted.append(QueuedJob{id == 0 ? next_id() : id, line});
    }
    beginResetModel();
    jobs_ = std::move(adopted);
    endResetModel();
    emit refilled();
}

Status JobQueue::sync_locked(bool* kept_aside) {
    // Unchanged since this queue last read or wrote it: the list is the store, nothing to read.
    if (stamp_.exists && store_stamp(store_.path()) == stamp_) {
        return Status::success();
    }
    StoreRead read = store_.read();
    switch (read.state) {
        case StoreRead::State::Lines:
            stamp_ = read.stamp;
            adopt(read.lines);
            return Status::success();
        case StoreRead::State::Absent:
        case StoreRead::State::Empty:
            // Nothing to go by: the list as shown is the queue, and the next write stores it whole.
            stamp_ = read.stamp;
            return Status::success();
        case StoreRead::State::Unreadable:
            break;
    }
    const std::optional<QString> kept = store_.keep_aside();
    if (!kept) {
        return Status::failure(
            tr_queue("The job list %1 cannot be read (%2) and could not be given another name to keep it.")
                .arg(QDir::toNativeSeparators(store_.path()), read.error));
    }
    stamp_ = store_stamp(store_.path());
    *kept_aside = true;
    emit store_kept_aside(*kept, read.error, count() > 0);
    return Status::success();
}

void JobQueue::load() {
    JobStoreLock lock(store_, lock_wait_ms_);
    if (!lock.locked()) {
        // Reading needs no lock (writers replace the file whole); keeping a bad file aside waits
        // for the poll.
        StoreRead read = store_.read();
        stamp_ = read.state == StoreRead::State::Unreadable ? StoreStamp{} : read.stamp;
        if (read.state == StoreRead::State::Lines) {
            adopt(read.lines);
        }
        return;
    }
    bool kept_aside = false;
    const Status synced = sync_locked(&kept_aside);
    if (!synced) {
        emit store_problem(synced.error());
    }
}

Status JobQueue::append(const QStringList& lines) {
    if (lines.isEmpty()) {
        return Status::success();
    }
    JobStoreLock lock(store_, lock_wait_ms_);
    if (!lock.locked()) {
        return Status::failure(lock.error());
    }
    bool kept_aside = false;
    if (const Status synced = sync_locked(&kept_aside); !synced) {
        return synced;
    }
    QStringList stored = this->lines();
    stored.append(lines);
    StoreStamp written;
    if (const Status saved = store_.write(stored, &written); !saved) {
        return Status::failure(tr_queue("The job list could not be saved: %1").arg(saved.error()));
    }
    stamp_ = written;
    const int first = count();
    beginInsertRows(QModelIndex(), first, first + int(lines.size()) - 1);
    for (const QString& line : lines) {
        jobs_.append(QueuedJob{next_id(), line});
    }
    endInsertRows();
    return Status::success();
}

Status JobQueue::remove(const QList<quint64>& ids) {
    if (ids.isEmpty()) {
        return Status::success();
    }
    JobStoreLock lock(store_, lock_wait_ms_);
    if (!lock.locked()) {
        return Status::failure(lock.error());
    }
    bool kept_aside = false;
    if (const Status synced = sync_locked(&kept_aside); !synced) {
        return synced;
    }
    const QSet<quint64> doomed(ids.cbegin(), ids.cend());
    QList<QueuedJob> kept;
    kept.reserve(jobs_.size());
    QList<int> removed_rows;
    for (int row = 0; row < count(); ++row) {
        if (doomed.contains(jobs_.at(row).id)) {
            removed_rows.append(row);
        } else {
            kept.append(jobs_.at(row));
        }
    }
    if (removed_rows.isEmpty() && !kept_aside) {
        return Status::success();
    }
    QStringList stored;
    stored.reserve(kept.size());
    for (const QueuedJob& job : kept) {
        stored.append(job.line);
    }
    StoreStamp written;
    if (const Status saved = store_.write(stored, &written); !saved) {
        return Status::failure(tr_queue("The job list could not be saved: %1").arg(saved.error()));
    }
    stamp_ = written;
    if (removed_rows.size() == 1) {
        beginRemoveRows(QModelIndex(), removed_rows.first(), removed_rows.first());
        jobs_ = std::move(kept);
        endRemoveRows();
    } else if (!removed_rows.isEmpty()) {
        beginResetModel();
        jobs_ = std::move(kept);
        endResetModel();
    }
    return Status::success();
}

bool JobQueue::poll() {
    const StoreStamp now = store_stamp(store_.path());
    if (now == stamp_) {
        return false;
    }
    StoreRead read = store_.read();
    switch (read.state) {
        case StoreRead::State::Lines:
            stamp_ = read.stamp;
            adopt(read.lines);
            return true;
        case StoreRead::State::Absent:
        case StoreRead::State::Empty:
            stamp_ = read.stamp;
            return true;
        case StoreRead::State::Unreadable:
            break;
    }
    // Another copy of the program may be writing right now: never wait here, the next poll retries.
    JobStoreLock lock(store_, 0);
    if (!lock.locked()) {
        return true;
    }
    bool kept_aside = false;
    if (const Status synced = sync_locked(&kept_aside); !synced) {
        stamp_ = now;
        emit store_problem(synced.error());
        return true;
    }
    if (kept_aside && count() > 0) {
        // The list shown is the last good state of the queue: put it back where the store belongs.
        StoreStamp written;
        if (const Status saved = store_.write(lines(), &written); saved) {
            stamp_ = written;
        } else {
            emit store_problem(tr_queue("The job list could not be saved: %1").arg(saved.error()));
        }
    }
    return true;
}

}  // namespace sonabrel
