#pragma once

#include "core/codecs/choice_table.h"

namespace sonabrel {

// `acodec_atempo_choices`, the Time Modification table shared by every codec window: "Original"
// (no element), the 30 frame-rate conversions, then 11 fixed speed changes. Each element is a
// filter element wrapped in double quotes ("\"atempo=25/24\""), not a blank-terminated fragment.
const ChoiceTable& acodec_atempo_choices();

}  // namespace sonabrel
