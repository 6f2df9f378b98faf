#pragma once

#include "core/source/media_probe.h"

#include <QString>
#include <optional>

class QFile;

namespace sonabrel {

// Opens `file` on `path` for reading as a media file. Only regular files are opened: a folder
// cannot be parsed, and opening a pipe or a device could block forever. Returns why it cannot be
// read, in the program's words, or nothing when `file` is open.
std::optional<QString> open_media_file(const QString& path, QFile& file);

// A probe that parses nothing: for a path that cannot be read it says why, as every probe does;
// for a readable file it gives `reason` as the report's error. The program's stand-in when its
// media reader is missing.
class UnparsedProbe final : public MediaProbe {
public:
    explicit UnparsedProbe(QString reason) : reason(std::move(reason)) {}
    MediaReport probe(const QString& path) const override;

private:
    QString reason;
};

}  // namespace sonabrel
