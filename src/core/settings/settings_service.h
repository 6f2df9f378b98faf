#pragma once

#include "core/settings/ini_document.h"
#include "core/settings/setting_keys.h"
#include "core/settings/tool_paths.h"
#include "core/settings/workspace.h"
#include "core/util/status.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>

namespace sonabrel {

// One key and the text to store under it.
struct SettingChange {
    template <typename T>
    SettingChange(const Setting<T>& setting, const T& value)
        : file(setting.file), section(setting.section), key(setting.key), text(setting.to_text(value)) {}

    IniFile file;
    QString section;
    QString key;
    QString text;
};

// The only reader and writer of config.ini and profiles.ini. It holds both files as the program
// read them when it was made, and the program goes by that copy: set() changes a key in the copy
// and in the file in one call. Writes go through update_ini (read the file's current content under
// the lock, change only the given keys, replace the file atomically), so keys that others wrote
// meanwhile survive. read() and read_file() look at the file as it is now, for what the Parts read
// afresh (placements, the output folders, the number of simultaneous jobs); store() and update()
// change the file only, for changes the program takes up at its next start (General Settings'
// tool paths) or reads afresh anyway.
//
// It also holds the tool paths this run's jobs use: those read at start, as the dependency check
// repairs them.
class SettingsService : public QObject {
    Q_OBJECT

public:
    explicit SettingsService(const Workspace& workspace, QObject* parent = nullptr);
    // Waits for window positions still being written.
    ~SettingsService() override;

    const Workspace& workspace() const { return workspace_; }
    QString path(IniFile file) const;

    // The value the program goes by.
    template <typename T>
    T value(const Setting<T>& setting) const {
        return value_in(held(setting.file), setting);
    }
    // The value the file holds now; a missing or unreadable file counts as empty.
    template <typename T>
    T read(const Setting<T>& setting) const {
        return value_in(read_file(setting.file), setting);
    }
    // The whole file as it is now, and as the program holds it.
    IniDocument read_file(IniFile file) const;
    const IniDocument& held(IniFile file) const;

    // A change the program goes by at once: the copy takes it even when the file refused it (the
    // option the user just chose still holds for this run); the caller decides what to say about
    // the returned error. Several changes are one write of their file (one file per call).
    template <typename T>
    [[nodiscard]] Status set(const Setting<T>& setting, const T& value) {
        return set(QList<SettingChange>{SettingChange(setting, value)});
    }
    [[nodiscard]] Status set(const QList<SettingChange>& changes);

    // A change of the file only.
    template <typename T>
    [[nodiscard]] Status store(const Setting<T>& setting, const T& value) {
        return store(QList<SettingChange>{SettingChange(setting, value)});
    }
    [[nodiscard]] Status store(const QList<SettingChange>& changes);
    // Any change of the file's current content (a codec's profile keys, positions that depend on
    // their flag); `change` only edits the document it is given and may be called more than once.
    [[nodiscard]] Status update(IniFile file, const std::function<void(IniDocument&)>& change);

    // A window's place ("<width>x<height>+<x>+<y>") under its position key when its flag in the file
    // is "yes". A lost position must never stop a window closing, so failures are ignored; the
    // _soon form writes on the service's writer thread (one thread, so the writes keep their order),
    // for a window whose close must not wait for the disk.
    void store_window_position(const QString& flag, const QString& geometry);
    void store_window_position_soon(const QString& flag, const QString& geometry);

    // Deletes the file ("Reset Configuration File"); false when there was none to delete or it could
    // not be removed. The program's copy stays as it is until the program ends.
    bool remove_file(IniFile file);

    // The tool paths this run's jobs use.
    const ToolPaths& tools() const { return tools_; }
    ToolPaths& tools() { return tools_; }

signals:
    // set() changed a key the program goes by.
    void changed(sonabrel::IniFile file, const QString& section, const QString& key);

private:
    [[nodiscard]] Status write(const QList<SettingChange>& changes, bool hold);

    Workspace workspace_;
    IniDocument config_;
    IniDocument profiles_;
    ToolPaths tools_;
    QThreadPool writer_;
};

}  // namespace sonabrel
