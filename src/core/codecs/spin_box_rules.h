#pragma once

#include "core/codecs/codec_description.h"

namespace sonabrel {

// How a codec window's spin boxes move and what they accept, kept apart from the widget so the
// window and the tests share one rule.

// The text a spin box shows after `steps` presses of its arrows (negative: down). A value list steps
// through its entries, a range by its step, shown with the range's decimals. At an end a wrapping
// box jumps to the other end, a non-wrapping one stays. A current text the box cannot show starts
// from the first entry (the lower end).
QString spin_box_step(const SpinBoxRange& range, const QString& current, int steps);

// Whether text typed into an editable spin box is taken: one of the listed values, or a number inside
// the range that has no more decimals than the box shows.
bool spin_box_accepts(const SpinBoxRange& range, const QString& text);

}  // namespace sonabrel
