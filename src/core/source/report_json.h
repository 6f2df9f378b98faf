#pragma once

#include "core/source/media_report.h"
#include "core/source/plain_report.h"

#include <QByteArray>
#include <optional>

namespace sonabrel {

// A media report as compact JSON and back, for the probe helper that parses a file in its own
// process (it writes plain_report_json()). Reading gives nothing for text that is not such a report.
QByteArray report_to_json(const MediaReport& report);
std::optional<MediaReport> report_from_json(const QByteArray& json);

// The same report in plain types and back.
MediaReport from_plain(const PlainReport& plain);
PlainReport to_plain(const MediaReport& report);

}  // namespace sonabrel
