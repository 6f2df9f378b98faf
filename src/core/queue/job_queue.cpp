#include "core/queue/job_queue.h"

#include "core/commands/job_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QFutureWatcher>
#include <QtConcurrentRun>
#include <algorithm>

namespace sonabrel {

JobQueue::~JobQueue() = default;

JobQueue::JobQueue(QString store_path, QObject* parent)
    : QAbstractListModel(parent), store_(std::move(store_path)) {
    load_watcher_ = std::make_unique<QFutureWatcher<StoreRead>>();
    poll_watcher_ = std::make_unique<QFutureWatcher<Polled>>();
    // The list takes in a background read as soon as it is done.
    connect(load_watcher_.get(), &QFutureWatcherBase::finished, this, [this] { finish_loading(); });
    connect(poll_watcher_.get(), &QFutureWatcherBase::finished, this, &JobQueue::take_polled);
}

int JobQueue::rowCount(const QModelIndex& parent) const {
    // The rows as they are: a view never waits for the opening read.
    return parent.isValid() ? 0 : int(jobs_.size());
}

QVariant JobQueue::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(jobs_.size())) {
        return {};
    }
    if (role == Qt::AccessibleTextRole) {
        return spoken_job(jobs_.at(index.row()).line);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    return jobs_.at(index.row()).line;
}

QString JobQueue::spoken_job(const QString& line) {
    QString input = job_input_name(line);
    if (input.size() >= 2 && input.startsWith(QLatin1Char('"')) && input.endsWith(QLatin1Char('"'))) {
        input = input.mid(1, input.size() - 2);
    }
    return tr("Input %1, codec %2, output %3")
        .arg(input, job_codec(line), QDir::toNativeSeparators(job_output_path(line)));
}

int JobQueue::count() const {
    finish_loading();
    return int(jobs_.size());
}

const QueuedJob& JobQueue::at(int row) const {
    finish_loading();
    return jobs_.at(row);
}

QStringList JobQueue::lines() const {
    finish_loading();
    QStringList result;
    result.reserve(jobs_.size());
    for (const QueuedJob& job : jobs_) {
        result.append(job.line);
    }
    return result;
}

int JobQueue::row_of(quint64 id) const {
    finish_loading();
    const auto found =
        std::find_if(jobs_.cbegin(), jobs_.cend(), [id](const QueuedJob& job) { return job.id == id; });
    return found == jobs_.cend() ? -1 : int(found - jobs_.cbegin());
}

namespace {

bool same_lines(const QList<QueuedJob>& jobs, const QStringList& lines) {
    if (lines.size() != jobs.size()) {
        return false;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i) != jobs.at(i).line) {
            return false;
        }
    }
    return true;
}

// Lines only ever leave the queue or join it at its end, so the lines that stayed are matched to
// the old ones in order: each keeps the id of the first old line of its text after the last match.
// Lines without a match get the id 0. A pure function, so the poll can run it on a worker thread.
QList<QueuedJob> match_lines(const QList<QueuedJob>& old_jobs, const QStringList& lines) {
    QHash<QString, QList<qsizetype>> old_rows;
    old_rows.reserve(old_jobs.size());
    for (qsizetype row = 0; row < old_jobs.size(); ++row) {
        old_rows[old_jobs.at(row).line].append(row);
    }
    QHash<QString, qsizetype> next_candidate;
    QList<QueuedJob> matched;
    matched.reserve(lines.size());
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
                id = old_jobs.at(last_match).id;
                ++candidate;
            }
        }
        matched.append(QueuedJob{id, line});
    }
    return matched;
}

}  // namespace

void JobQueue::adopt(const QStringList& lines) {
    if (same_lines(jobs_, lines)) {
        return;
    }
    replace_jobs(match_lines(jobs_, lines));
}

void JobQueue::replace_jobs(QList<QueuedJob> matched) {
    for (QueuedJob& job : matched) {
        if (job.id == 0) {
            job.id = ++last_id_;
        }
    }
    beginResetModel();
    jobs_ = std::move(matched);
    ++version_;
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
            tr("The job list %1 cannot be read (%2) and could not be given another name to keep it.")
                .arg(QDir::toNativeSeparators(store_.path()), read.error));
    }
    stamp_ = store_stamp(store_.path());
    *kept_aside = true;
    StoreSetAside aside;
    aside.kept_path = *kept;
    aside.reason = read.error;
    aside.unread_bytes = read.unread_bytes;
    if (jobs_.isEmpty()) {
        // Nothing listed yet: the queue is whatever of the file can still be read whole.
        aside.recovered = read.recovered.size();
        if (!read.recovered.isEmpty()) {
            adopt(read.recovered);
        }
    } else {
        // The list shown is the last good state of the queue.
        aside.kept_shown_list = true;
    }
    if (!jobs_.isEmpty()) {
        StoreStamp written;
        if (const Status saved = store_.write(lines(), &written); !saved) {
            notices_.append([this, aside] { emit store_kept_aside(aside); });
            return Status::failure(tr("The job list could not be saved: %1").arg(saved.error()));
        }
        stamp_ = written;
        aside.written_back = true;
    }
    notices_.append([this, aside] { emit store_kept_aside(aside); });
    return Status::success();
}

void JobQueue::announce() {
    while (!notices_.isEmpty()) {
        notices_.takeFirst()();
    }
}

void JobQueue::load() {
    take_loaded(store_.read());
}

void JobQueue::take_loaded(StoreRead read) {
    {
        JobStoreLock lock(store_, lock_wait_ms_);
        take_loaded_locked(lock, std::move(read));
    }
    announce();
}

void JobQueue::take_loaded_locked(const JobStoreLock& lock, StoreRead read) {
    if (!lock.locked()) {
        // Reading needs no lock (writers replace the file whole); keeping a bad file aside waits
        // for the poll.
        stamp_ = read.state == StoreRead::State::Unreadable ? StoreStamp{} : read.stamp;
        if (read.state == StoreRead::State::Lines) {
            adopt(read.lines);
        }
        return;
    }
    if (read.state == StoreRead::State::Lines && store_stamp(store_.path()) == read.stamp) {
        stamp_ = read.stamp;
        adopt(read.lines);
        return;
    }
    // Changed since it was read, absent, empty or unreadable: the locked sync reads it again (and
    // keeps an unreadable file aside).
    stamp_ = StoreStamp{};
    bool kept_aside = false;
    const Status synced = sync_locked(&kept_aside);
    if (!synced) {
        notices_.append([this, error = synced.error()] { emit store_problem(error); });
    }
}

void JobQueue::load_in_background() {
    if (loading_) {
        return;
    }
    loading_ = true;
    load_watcher_->setFuture(QtConcurrent::run([store = store_] { return store.read(); }));
}

void JobQueue::finish_loading() const {
    if (!loading_) {
        return;
    }
    // Everything that reads the list waits for the opening read: the list it would give before
    // is not the queue. Only the model's rows show the list as it is meanwhile.
    auto* self = const_cast<JobQueue*>(this);
    self->loading_ = false;
    QFuture<StoreRead> future = self->load_watcher_->future();
    future.waitForFinished();
    self->take_loaded(future.result());
}

Status JobQueue::change_locked(const std::function<Status(bool kept_aside)>& change) {
    finish_loading();
    JobStoreLock lock(store_, lock_wait_ms_);
    if (!lock.locked()) {
        return Status::failure(lock.error());
    }
    bool kept_aside = false;
    if (const Status synced = sync_locked(&kept_aside); !synced) {
        return synced;
    }
    return change(kept_aside);
}

Status JobQueue::append(const QStringList& lines) {
    if (lines.isEmpty()) {
        finish_loading();
        return Status::success();
    }
    const Status changed = change_locked([&](bool) { return append_locked(lines); });
    announce();
    return changed;
}

Status JobQueue::append_locked(const QStringList& lines) {
    QStringList stored = this->lines();
    stored.append(lines);
    StoreStamp written;
    if (const Status saved = store_.write(stored, &written); !saved) {
        return Status::failure(tr("The job list could not be saved: %1").arg(saved.error()));
    }
    stamp_ = written;
    const int first = count();
    beginInsertRows(QModelIndex(), first, first + int(lines.size()) - 1);
    for (const QString& line : lines) {
        jobs_.append(QueuedJob{++last_id_, line});
    }
    ++version_;
    endInsertRows();
    return Status::success();
}

Status JobQueue::remove(const QList<quint64>& ids) {
    if (ids.isEmpty()) {
        finish_loading();
        return Status::success();
    }
    const Status changed = change_locked([&](bool kept_aside) { return remove_locked(ids, kept_aside); });
    announce();
    return changed;
}

Status JobQueue::remove_locked(const QList<quint64>& ids, bool kept_aside) {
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
        return Status::failure(tr("The job list could not be saved: %1").arg(saved.error()));
    }
    stamp_ = written;
    if (removed_rows.size() == 1) {
        beginRemoveRows(QModelIndex(), removed_rows.first(), removed_rows.first());
        jobs_ = std::move(kept);
        ++version_;
        endRemoveRows();
    } else if (!removed_rows.isEmpty()) {
        beginResetModel();
        jobs_ = std::move(kept);
        ++version_;
        endResetModel();
    }
    return Status::success();
}

bool JobQueue::poll() {
    const bool read = poll_locked();
    announce();
    return read;
}

bool JobQueue::poll_locked() {
    finish_loading();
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
        if (!kept_aside) {
            stamp_ = now;
        }
        notices_.append([this, error = synced.error()] { emit store_problem(error); });
    }
    return true;
}

bool JobQueue::poll_in_background() {
    finish_loading();
    if (poll_watcher_->isRunning() || store_stamp(store_.path()) == stamp_) {
        return false;
    }
    poll_version_ = version_;
    poll_stamp_ = stamp_;
    poll_watcher_->setFuture(QtConcurrent::run([store = store_, old_jobs = jobs_] {
        Polled polled{store.read(), {}};
        if (polled.read.state == StoreRead::State::Lines && !same_lines(old_jobs, polled.read.lines)) {
            polled.matched = match_lines(old_jobs, polled.read.lines);
        }
        return polled;
    }));
    return true;
}

void JobQueue::take_polled() {
    take_polled_result();
    emit poll_settled();
}

void JobQueue::take_polled_result() {
    Polled polled = poll_watcher_->result();
    // The list or the store's stamp changed here meanwhile (a change of this copy, which synced
    // with the store under the lock): the result is old. The next poll looks again if need be.
    if (version_ != poll_version_ || stamp_ != poll_stamp_) {
        return;
    }
    switch (polled.read.state) {
        case StoreRead::State::Lines:
            stamp_ = polled.read.stamp;
            if (!polled.matched.isEmpty() || !same_lines(jobs_, polled.read.lines)) {
                replace_jobs(polled.matched.isEmpty() ? match_lines(jobs_, polled.read.lines)
                                                      : std::move(polled.matched));
            }
            return;
        case StoreRead::State::Absent:
        case StoreRead::State::Empty:
            stamp_ = polled.read.stamp;
            return;
        case StoreRead::State::Unreadable:
            // Kept aside (and the list written back) the way the poll on this thread does it.
            poll();
            return;
    }
}

}  // namespace sonabrel
