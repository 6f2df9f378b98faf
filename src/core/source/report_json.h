#pragma once

#include "core/source/media_report.h"

#include <QByteArray>
#include <optional>

namespace sonabrel {

// A media report as compact JSON and back, for the probe helper that parses a file in its own
// process. Reading gives nothing for text that is not such a report.
QByteArray report_to_json(const MediaReport& report);
std::optional<MediaReport> report_from_json(const QByteArray& json);

}  // namespace sonabrel
