#include "core/settings/ini_file.h"

#include "core/util/stored_file.h"
#include "core/util/translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QThread>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(IniFileText)

namespace {

// A write holds the lock for milliseconds; a copy of the program that holds it longer is stuck,
// and the writer gives up rather than freeze the window.
constexpr int kLockWaitMs = 5000;
// A lock file left by a process that died is taken over at once (QLockFile checks the process id);
// one whose owner still runs but has not touched it for this long counts as abandoned.
constexpr int kStaleLockMs = 30000;

// How often a waiting writer looks at the lock again, and how long a writer that finds others
// waiting lets them go first.
constexpr int kPollMs = 2;
constexpr int kCourtesyMs = 10;

// Threads of this process queue here first, so the lock file only arbitrates between processes.
QMutex& ini_write_lock() {
    static QMutex lock;
    return lock;
}

QString unwritable_message(const IniUnwritable& problem, const QString& file) {
    using Reason = IniUnwritable::Reason;
    switch (problem.reason) {
    case Reason::LineBreak:
        return IniFileText::tr("The value of \"%1\" holds a line break and cannot be stored in %2").arg(problem.key, file);
    case Reason::NulCharacter:
        return IniFileText::tr("The value of \"%1\" holds a NUL character and cannot be stored in %2").arg(problem.key, file);
    case Reason::InvalidText:
        return IniFileText::tr("The value of \"%1\" holds text that is not valid Unicode and cannot be stored in %2")
            .arg(problem.key, file);
    case Reason::BadKey:
        return IniFileText::tr("The key \"%1\" of [%2] cannot be stored in %3").arg(problem.key, problem.section, file);
    case Reason::BadSection:
        return IniFileText::tr("The section name \"%1\" cannot be stored in %2").arg(problem.section, file);
    }
    return {};
}

// Takes the lock within kLockWaitMs. QLockFile's own wait looks again only after ever longer
// sleeps, so a copy that writes many values in a row would hold on to the lock and starve the
// others; instead waiting writers say so with a marker file, and a writer that finds the marker
// lets them go first.
bool acquire(QLockFile& lock, const QString& waiting_marker) {
    QElapsedTimer waited;
    waited.start();
    if (QFileInfo::exists(waiting_marker)) {
        QThread::msleep(kCourtesyMs);
    }
    for (;;) {
        if (lock.tryLock(0)) {
            QFile::remove(waiting_marker);
            return true;
        }
        if (lock.error() != QLockFile::LockFailedError || waited.elapsed() > kLockWaitMs) {
            return false;
        }
        if (!QFileInfo::exists(waiting_marker)) {
            QFile marker(waiting_marker);
            marker.open(QIODevice::WriteOnly);
        }
        QThread::msleep(kPollMs);
    }
}

QString lock_message(const QLockFile& lock, const QString& path) {
    const QString file = QFileInfo(path).fileName();
    if (lock.error() == QLockFile::LockFailedError) {
        return IniFileText::tr("%1 is being changed by another copy of the program; it was left unchanged, try again")
            .arg(file);
    }
    return IniFileText::tr("Could not create the lock file %1, so %2 was left unchanged")
        .arg(QDir::toNativeSeparators(path + QStringLiteral(".lock")), file);
}

Status write_bytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Status::failure(file.errorString());
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return Status::failure(file.errorString());
    }
    if (!file.commit()) {
        return Status::failure(file.errorString());
    }
    return Status::success();
}

}  // namespace

IniDocument read_ini(const QString& path) {
    const StoredFileRead read = read_stored_file(path, kSettingsFileLimit);
    if (!read.ok()) {
        return IniDocument();
    }
    return IniDocument::parse(read.bytes);
}

QString damaged_copy_name(const QString& path) {
    const QString first = path + QStringLiteral(".damaged");
    QString candidate = first;
    for (int n = 2; QFileInfo::exists(candidate); ++n) {
        candidate = first + QLatin1Char('-') + QString::number(n);
    }
    return candidate;
}

namespace {

// Whether `change` leaves the file as it is, read without the lock. Files are only ever replaced
// whole (a rename), so the read sees one complete version; a change that is already in it needs
// no lock and no new file, and start-up sets mostly what the files already hold.
bool already_holds(const QString& path, const std::function<void(IniDocument&)>& change) {
    const StoredFileRead existing = read_stored_file(path, kSettingsFileLimit);
    if (!existing.ok()) {
        return false;
    }
    const QByteArray& current = existing.bytes;
    IniDamage damage;
    IniDocument document = IniDocument::parse(current, &damage);
    if (damage.any()) {
        return false;  // the repair below keeps the original and writes the readable part
    }
    change(document);
    return !document.first_unwritable() && document.serialize() == current;
}

}  // namespace

Status update_ini(const QString& path, const std::function<void(IniDocument&)>& change, IniRepair* repaired) {
    if (already_holds(path, change)) {
        return Status::success();
    }
    QMutexLocker locker(&ini_write_lock());
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!acquire(lock, path + QStringLiteral(".lock.waiting"))) {
        return Status::failure(lock_message(lock, path));
    }

    const QString file_name = QFileInfo(path).fileName();
    const StoredFileRead existing = read_stored_file(path, kSettingsFileLimit);
    if (existing.opened.state == StoredFileState::Failed || QFileInfo(path).isDir()) {
        // A file that is there but cannot be read must not be replaced by one made from nothing.
        return Status::failure(
            IniFileText::tr("%1 cannot be read (%2), so it was left unchanged").arg(file_name, existing.opened.error));
    }
    if (existing.opened.refused()) {
        // Not a settings file at all (a device, a FIFO, something huge): it is moved aside whole, by
        // its name, and the settings start afresh.
        const QString backup = damaged_copy_name(path);
        if (!QFile::rename(path, backup)) {
            return Status::failure(
                IniFileText::tr("%1 cannot be read (%2) and could not be kept as %3, so it was left "
                   "unchanged")
                    .arg(file_name, existing.opened.error, QDir::toNativeSeparators(backup)));
        }
        IniDocument document;
        change(document);
        const Status written = write_bytes(path, document.serialize());
        if (written && repaired != nullptr) {
            *repaired = IniRepair{path, backup, IniDamage{}, existing.opened.error};
        }
        return written;
    }
    const QByteArray& current = existing.bytes;
    IniDamage damage;
    IniDocument document = IniDocument::parse(current, &damage);
    change(document);
    if (const auto problem = document.first_unwritable()) {
        return Status::failure(unwritable_message(*problem, file_name));
    }
    const QByteArray bytes = document.serialize();
    if (!(IniDocument::parse(bytes) == document)) {
        return Status::failure(IniFileText::tr("The settings would not read back as they are, so %1 was left unchanged")
                                   .arg(file_name));
    }

    if (damage.any()) {
        // The repaired file leaves out what could not be read; the user may still want it.
        const QString backup = damaged_copy_name(path);
        if (const Status kept = write_bytes(backup, current); !kept) {
            return Status::failure(IniFileText::tr("%1 is damaged and could not be kept as %2 (%3), so it was left unchanged")
                                       .arg(file_name, QDir::toNativeSeparators(backup), kept.error()));
        }
        const Status written = write_bytes(path, bytes);
        if (!written) {
            QFile::remove(backup);  // the damaged original is still in place
            return written;
        }
        if (repaired != nullptr) {
            *repaired = IniRepair{path, backup, damage, QString()};
        }
        return written;
    }
    return write_bytes(path, bytes);
}

Status write_ini_value(const QString& path, const QString& section, const QString& key, const QString& value) {
    return update_ini(path, [&](IniDocument& document) { document.set(section, key, value); });
}

}  // namespace sonabrel
