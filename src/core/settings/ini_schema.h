#pragma once

#include <QList>
#include <QString>

namespace sonabrel {

// One key of an INI file as the program creates it. The reset default differs from the creation
// default only where a codec says so (FDK-AAC's Afterburner).
struct SchemaKey {
    QString key;
    QString creation_default;
    QString reset_default;
};

struct SchemaSection {
    QString name;
    QList<SchemaKey> keys;
};

// Every section and key of config.ini, in creation order, with their defaults.
const QList<SchemaSection>& config_schema();

// Every section and key of profiles.ini, in creation order, with their defaults.
const QList<SchemaSection>& profiles_schema();
const SchemaSection* profile_section(const QString& name);

// The flag keys of [save_window_locations]; the position key of each is "<flag> position" for the
// program's own windows and "<flag> - position" for the codec windows and the stream viewer.
QString window_position_key(const QString& flag_key);

inline const QString kSaveWindowLocations = QStringLiteral("save_window_locations");
inline const QString kAutoEncodeSection = QStringLiteral("Auto Encode");
inline const QString kFileInputDirectory = QStringLiteral("file input directory");

}  // namespace sonabrel
