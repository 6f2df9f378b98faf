/*
 * Applies key and value pairs of one section to the INI copy in memory first, then to the file
 * through update_ini, whose Status becomes the result; set is the one-pair case.
 */
#include "core/settings/stored_settings.h"

#include "core/settings/ini_file.h"

namespace sonabrel {

Status StoredSettings::set(const QString& section, const QString& key, const QString& value) {
    return set_values(section, {{key, value}});
}

Status StoredSettings::set_values(const QString& section, const QList<QPair<QString, QString>>& values) {
    for (const auto& [key, value] : values) {
        copy.set(section, key, value);
    }
    return update_ini(path, [&](IniDocument& document) {
        for (const auto& [key, value] : values) {
            document.set(section, key, value);
        }
    });
}

}  // namespace sonabrel
