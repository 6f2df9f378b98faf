/*
 * Probes a media file in two steps that both entry points share: a trial open that yields the
 * refusal, then the MediaInfo reading, whose plain result from_plain() turns into Qt types. The
 * two differ in whether running out of memory is caught.
 */
#include "core/source/mediainfo_probe.h"

#include "core/source/media_file.h"
#include "core/source/report_json.h"

#include <QFile>

namespace sonabrel {

namespace {

// Why `path` cannot be read, in the program's words; nothing when it can.
std::optional<MediaReport> refusal(const QString& path) {
    // The handle goes away with this function, so the library opens the path afresh by name.
    QFile file;
    const std::optional<QString> refused = open_media_file(path, file);
    if (!refused) {
        return std::nullopt;
    }
    MediaReport report;
    report.error = *refused;
    return report;
}

}  // namespace

MediaReport MediaInfoProbe::probe(const QString& path) const {
    if (std::optional<MediaReport> refused = refusal(path)) {
        return *refused;
    }
    return from_plain(read_media(path.toStdString()));
}

MediaReport probe_within_memory(const QString& path, bool* ran_out) {
    if (std::optional<MediaReport> refused = refusal(path)) {
        return *refused;
    }
    return from_plain(read_media_within_memory(path.toStdString(), ran_out));
}

}  // namespace sonabrel
