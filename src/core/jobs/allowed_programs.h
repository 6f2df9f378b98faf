#pragma once

#include <QString>
#include <QStringList>

namespace sonabrel {

struct JobState;

// The programs a job of `codec` may start, as the tool paths are stored (quoted): the configured
// FFmpeg, then fdkaac for FDK-AAC or qaac64 for QAAC. Every run hands this list to its pipeline, so
// a command whose text names anything else (a stored Auto Encode command, a queued job line, a
// title that once broke out of its quotes) is refused before anything starts.
QStringList allowed_programs(const JobState& job, const QString& codec);

}  // namespace sonabrel
