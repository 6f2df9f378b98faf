#include "core/settings/ini_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

namespace sonabrel {

namespace {

// Every INI write of the process goes through here; one lock keeps read-modify-write cycles apart.
QMutex& ini_write_lock() {
    static QMutex lock;
    return lock;
}

}  // namespace

IniDocument read_ini(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return IniDocument();
    }
    return IniDocument::parse(file.readAll());
}

Status update_ini(const QString& path, const std::function<void(IniDocument&)>& change) {
    QMutexLocker locker(&ini_write_lock());
    IniDocument document = read_ini(path);
    change(document);
    if (const auto key = document.first_unwritable_key()) {
        return Status::failure(
            QCoreApplication::translate("IniFile",
                                        "The value of \"%1\" holds a line break and cannot be stored in %2")
                .arg(*key, QFileInfo(path).fileName()));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return Status::failure(file.errorString());
    }
    const QByteArray bytes = document.serialize();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return Status::failure(file.errorString());
    }
    if (!file.commit()) {
        return Status::failure(file.errorString());
    }
    return Status::success();
}

Status write_ini_value(const QString& path, const QString& section, const QString& key,
                       const QString& value) {
    return update_ini(path, [&](IniDocument& document) { document.set(section, key, value); });
}

}  // namespace sonabrel
