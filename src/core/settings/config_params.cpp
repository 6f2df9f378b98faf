/*
 * Brings the two settings files up to their schemas and repairs stored encoder paths. Each file is
 * completed in one update_ini call that adds only what is absent. The path repairs go through
 * SettingsService instead: a stored path that still resolves ends the repair early, and otherwise
 * the bundled tool or an empty value is stored.
 */
#include "core/settings/config_params.h"

#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/settings/tool_paths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace sonabrel {

namespace {

// update_ini may run this twice, on an unlocked read and again under the lock, so the result must
// depend only on the document and the schema.
void complete(IniDocument& document, const QList<SchemaSection>& schema) {
    for (const SchemaSection& section : schema) {
        document.add_section(section.name);
        for (const SchemaKey& key : section.keys) {
            // A key present with an empty value counts as there, so a value the user blanked keeps
            // its blank.
            if (!document.has_key(section.name, key.key)) {
                document.set(section.name, key.key, key.creation_default);
            }
        }
    }
}

Status complete_file(const QString& path, const QList<SchemaSection>& schema, QList<IniRepair>* repairs) {
    IniRepair repair;
    const Status status = update_ini(path, [&](IniDocument& document) { complete(document, schema); }, &repair);
    // update_ini fills in the repair only after the new file is written, so an empty backup name
    // means nothing was repaired.
    if (repairs != nullptr && !repair.backup.isEmpty()) {
        repairs->append(repair);
    }
    return status;
}

}  // namespace

QStringList create_config_params(const Workspace& workspace, QList<IniRepair>* repairs) {
    QStringList messages;
    if (!complete_file(workspace.config_ini(), config_schema(), repairs)) {
        messages << QCoreApplication::translate("Config",
                                                "Could Not Write to config.ini file, delete and try again");
    }
    // Runs even when config.ini failed, so one call can return both messages.
    if (!complete_file(workspace.profiles_ini(), profiles_schema(), repairs)) {
        messages << QCoreApplication::translate("Config",
                                                "Could Not Write to profiles.ini file, delete and try again");
    }
    return messages;
}

Status fix_fdkaac_path(SettingsService& settings) {
    const Workspace& workspace = settings.workspace();
    const QString stored = settings.read(keys::fdkaac_path);
    if (!stored.isEmpty() && tool_exists(workspace, stored)) {
        return Status::success();
    }
    const bool bundled = QFileInfo(workspace.path(bundled_fdkaac())).isFile();
    return settings.set(keys::fdkaac_path, bundled ? quote_path(bundled_fdkaac()) : QString());
}

Status fix_qaac_path(SettingsService& settings) {
    const Workspace& workspace = settings.workspace();
    const QString stored = settings.read(keys::qaac_path);
    if (!stored.isEmpty() && tool_exists(workspace, stored)) {
        return Status::success();
    }
    const bool bundled = QFileInfo(workspace.path(bundled_qaac())).isFile();
    // Both keys go in one call and follow the same check on the bundled encoder file; the Qt
    // folder itself is not tested.
    return settings.set({{keys::qaac_path, bundled ? quote_path(bundled_qaac()) : QString()},
                         {keys::qaac_qt_path, bundled ? quote_path(bundled_qt_folder()) : QString()}});
}

}  // namespace sonabrel
