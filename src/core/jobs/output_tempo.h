#pragma once

#include <QString>
#include <optional>

namespace sonabrel {

// The factor a command's audio filter changes the playing speed by: the product of the atempo
// elements in FFmpeg's last "-af" (or "-filter:a") argument, so "atempo=25/24" gives 25/24 and
// "atempo=0.5,atempo=0.5" gives 0.25. 1 when there is none, or when a tempo cannot be read.
double command_tempo(const QString& command);

// How long the output of `command` lasts for a track of `duration_ms`: a tempo change makes it
// shorter or longer, and FFmpeg's progress counts the output's time. None stays none.
std::optional<double> output_duration_ms(std::optional<double> duration_ms, const QString& command);

}  // namespace sonabrel
