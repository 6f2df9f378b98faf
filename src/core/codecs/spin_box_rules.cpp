/*
 * Moves spin box values and checks typed ones, with two separate paths: a box with a value list
 * works on list positions, while the others work on numbers between two limits. Text is parsed in
 * the C locale, so the decimal separator is a point whatever the system language. Stepping returns
 * display text and never fails, because an unusable current text falls back to the lower end.
 */
#include "core/codecs/spin_box_rules.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace sonabrel {

namespace {

// Slack at both limits, so a value such as 5.0000000001, left by binary rounding, still counts as
// 5 and neither wraps nor is refused.
constexpr double kTolerance = 1e-9;

std::optional<double> number(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString shown(const SpinBoxRange& range, double value) {
    if (range.decimals == 0) {
        return QString::number(static_cast<long long>(std::llround(value)));
    }
    return QString::number(value, 'f', range.decimals);
}

QString step_list(const SpinBoxRange& range, const QString& current, int steps) {
    const int count = static_cast<int>(range.values.size());
    // indexOf() gives -1 for a text that is not listed; raised to 0, one press up from there shows
    // the second entry.
    int index = std::max(0, static_cast<int>(range.values.indexOf(current)));
    for (int i = 0; i < std::abs(steps); ++i) {
        const int next = index + (steps > 0 ? 1 : -1);
        if (next < 0) {
            index = range.wraps ? count - 1 : 0;
        } else if (next >= count) {
            index = range.wraps ? 0 : count - 1;
        } else {
            index = next;
        }
    }
    return range.values.at(index);
}

}  // namespace

QString spin_box_step(const SpinBoxRange& range, const QString& current, int steps) {
    if (!range.values.isEmpty()) {
        return step_list(range, current, steps);
    }
    std::optional<double> start = number(current);
    double value =
        start && *start >= range.from - kTolerance && *start <= range.to + kTolerance ? *start : range.from;
    // Each press is applied by itself, so several can wrap midway. A step that overshoots lands on
    // the limit: from 9 with step 3 and an upper end of 10, 12 is too high and gives 10, or the
    // lower end if the box wraps.
    for (int i = 0; i < std::abs(steps); ++i) {
        const double next = value + (steps > 0 ? range.step : -range.step);
        if (next > range.to + kTolerance) {
            value = range.wraps ? range.from : range.to;
        } else if (next < range.from - kTolerance) {
            value = range.wraps ? range.to : range.from;
        } else {
            // Keep the value on the box's grid so repeated steps of 0.1 do not drift.
            const double scale = std::pow(10.0, range.decimals);
            value = std::round(next * scale) / scale;
        }
    }
    return shown(range, value);
}

bool spin_box_accepts(const SpinBoxRange& range, const QString& text) {
    if (!range.values.isEmpty()) {
        return range.values.contains(text.trimmed());
    }
    const std::optional<double> value = number(text);
    if (!value || *value < range.from - kTolerance || *value > range.to + kTolerance) {
        return false;
    }
    const double scale = std::pow(10.0, range.decimals);
    // With one decimal, 1.5 scales to 15 and passes, while 1.25 scales to 12.5, half away from a
    // whole number, and is refused. The slack is wider than kTolerance because scaling enlarges
    // the rounding error too.
    return std::abs(*value * scale - std::round(*value * scale)) < 1e-6;
}

}  // namespace sonabrel
