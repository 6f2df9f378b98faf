#pragma once

#include "core/source/media_report.h"

#include <QString>
#include <QStringList>

namespace sonabrel {

// A channel count as people name layouts: 8 -> "7.1", 6 -> "5.1", 3 -> "2.1", others unchanged.
QString channel_text(const QString& count);

// `text` cut to its first `keep` characters followed by "..." when it is longer than 40 characters.
QString shorten_title(const QString& text, int keep);

// Whether a MediaInfo number (a delay, for instance) reads as zero.
bool is_zero(const QString& number);

// One short label body per audio track, in MediaInfo's order: the track's format, channels, bit rate
// mode, bit rate, sampling rate, delay, duration, language, title, stream size and bit depth, each
// followed by "  |  ", left out when not reported; trailing blanks removed.
QString stream_menu_body(const AudioTrackReport& track);
QStringList stream_menu(const MediaReport& report);

}  // namespace sonabrel
