#pragma once

#include <QString>
#include <QStringList>

namespace sonabrel {

// The codec windows' own words (titles, the captions beside the controls, check button texts and
// headings) are kept in English in the descriptions and translated only where they are shown; the
// choice labels beside them are profiles.ini's words and stay as they are.
inline constexpr const char* kCodecCaptionContext = "CodecDescription";

// Every caption the descriptions use, as lupdate sees them.
QStringList codec_captions();

// A title, control caption or check button text in the program's language.
QString codec_caption(const QString& english);

// A heading: each line translated on its own, its dash decoration ("- - - Advanced Settings - - -")
// and leading blanks kept as they are.
QString codec_heading(const QString& english);

// The words of a heading's lines without their decoration, as codec_heading() looks them up.
QStringList heading_words(const QString& english);

}  // namespace sonabrel
