#pragma once

#include "core/codecs/choice_table.h"

#include <QString>

namespace sonabrel {

// What the FLAC and ALAC windows share.

// "Sample Rate :" of both lossless windows: "Original" and seven rates from 8000 to 96000 Hz.
ChoiceTable lossless_samplerate_choices();

// The argument of an encoder spin box whose default is left to the encoder: nothing while the text
// is exactly `default_text`, else `option` + " " + text + " ". The text is compared as typed, so
// "015" is not the default "15".
QString spin_box_argument(const QString& text, const QString& default_text, const QString& option);

}  // namespace sonabrel
