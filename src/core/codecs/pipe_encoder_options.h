#pragma once

#include "core/codecs/choice_table.h"

#include <QString>

namespace sonabrel {

// What the FDK-AAC and QAAC windows share: FFmpeg only decodes for them, so both offer the same
// channel and sample-rate choices, and both tag the output with a title typed in the window.

// "Channels :": "Original", mono, stereo, 5.1, 6.1 and 7.1.
ChoiceTable pipe_encoder_channel_choices();

// "Sample Rate :": "Original" and six rates from 11025 to 96000 Hz.
ChoiceTable pipe_encoder_samplerate_choices();

// The encoder's title argument: nothing for an entry of blanks only, else "--title " and the text
// without leading and trailing blanks quoted by quoted_argument() (an inner double quote doubled, so
// the title stays one argument whatever it holds), followed by one blank.
QString title_input(const QString& entry_text);

}  // namespace sonabrel
