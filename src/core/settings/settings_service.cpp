/*
 * Holds both INI files in memory and sends changes to the copy, the file or both. set() and
 * store() meet in write(), which reaches the file through update(); window positions go through
 * store_position instead and leave the held copies alone.
 */
#include "core/settings/settings_service.h"

#include "core/settings/ini_file.h"

#include <QFile>

namespace sonabrel {

namespace {

Status store_position(const QString& config_ini, const QString& flag, const QString& geometry) {
    const Setting<QString> flag_key = keys::window_flag(flag);
    const Setting<QString> position_key = keys::window_position(flag);
    return update_ini(config_ini, [&](IniDocument& document) {
        // The flag is tested inside the callback, so the file's current content decides, not the
        // held copy. Without "yes" the document stays unchanged and nothing is written.
        if (value_in(document, flag_key) == QLatin1String("yes")) {
            document.set(position_key.section, position_key.key, geometry);
        }
    });
}

}  // namespace

SettingsService::SettingsService(const Workspace& workspace, QObject* parent)
    : QObject(parent),
      workspace_(workspace),
      config_(read_ini(workspace.config_ini())),
      profiles_(read_ini(workspace.profiles_ini())) {
    // Taken once from the held copy; a later set() of a path key does not alter tools_.
    tools_.ffmpeg = value(keys::ffmpeg_path);
    tools_.fdkaac = value(keys::fdkaac_path);
    tools_.qaac = value(keys::qaac_path);
    tools_.mpv_player = value(keys::mpv_player_path);
    tools_.mediainfo = value(keys::mediainfo_path);
    writer_.setMaxThreadCount(1);
}

SettingsService::~SettingsService() {
    writer_.waitForDone();
}

QString SettingsService::path(IniFile file) const {
    return file == IniFile::Config ? workspace_.config_ini() : workspace_.profiles_ini();
}

IniDocument SettingsService::read_file(IniFile file) const {
    return read_ini(path(file));
}

const IniDocument& SettingsService::held(IniFile file) const {
    return file == IniFile::Config ? config_ : profiles_;
}

Status SettingsService::set(const QList<SettingChange>& changes) {
    return write(changes, true);
}

Status SettingsService::store(const QList<SettingChange>& changes) {
    return write(changes, false);
}

Status SettingsService::write(const QList<SettingChange>& changes, bool hold) {
    if (changes.isEmpty()) {
        return Status::success();
    }
    // The first change picks the file for the whole list, so callers must not mix files; the
    // assert checks this in debug builds.
    const IniFile file = changes.first().file;
    Q_ASSERT(std::all_of(changes.begin(), changes.end(),
                         [file](const SettingChange& change) { return change.file == file; }));
    if (hold) {
        IniDocument& copy = file == IniFile::Config ? config_ : profiles_;
        for (const SettingChange& change : changes) {
            copy.set(change.section, change.key, change.text);
        }
    }
    const Status written = update(file, [&](IniDocument& document) {
        for (const SettingChange& change : changes) {
            document.set(change.section, change.key, change.text);
        }
    });
    // Signals follow the file write, so listeners find the copy updated. They are sent even when
    // the write failed or a text stayed the same.
    if (hold) {
        for (const SettingChange& change : changes) {
            emit changed(file, change.section, change.key);
        }
    }
    return written;
}

Status SettingsService::update(IniFile file, const std::function<void(IniDocument&)>& change) {
    return update_ini(path(file), change);
}

bool SettingsService::remove_file(IniFile file) {
    const QString target = path(file);
    return QFile::exists(target) && QFile::remove(target);
}

void SettingsService::store_window_position(const QString& flag, const QString& geometry) {
    // Ignored on purpose (see the header).
    static_cast<void>(store_position(workspace_.config_ini(), flag, geometry));
}

void SettingsService::store_window_position_soon(const QString& flag, const QString& geometry) {
    // The job captures its own copies of the path and texts, not the service, so it shares no
    // members with the calling thread and outlives the caller's references.
    writer_.start([config_ini = workspace_.config_ini(), flag, geometry] {
        static_cast<void>(store_position(config_ini, flag, geometry));
    });
}

}  // namespace sonabrel
