#pragma once

#include "core/settings/ini_document.h"
#include "core/util/status.h"

#include <QList>
#include <QPair>
#include <QString>

namespace sonabrel {

// One of the program's INI files as the program holds it: the copy in memory that it goes by, and
// the file on disk. A change made here reaches both in one call. The file is changed through
// update_ini, so keys that others wrote meanwhile survive; the copy takes the change even when the
// file refused it, so the option the user just chose still holds for this run, and the caller
// decides what to say about the returned error.
class StoredSettings {
public:
    StoredSettings(IniDocument& copy, QString path) : copy(copy), path(std::move(path)) {}

    Status set(const QString& section, const QString& key, const QString& value);
    Status set_values(const QString& section, const QList<QPair<QString, QString>>& values);

    const IniDocument& values() const { return copy; }
    const QString& file() const { return path; }

private:
    IniDocument& copy;
    QString path;
};

}  // namespace sonabrel
