/*
 * Turns FFmpeg's status lines into a time, a speed and a percentage. A line is first cut into
 * words, a video line so that it begins at its size word, and read_progress_line() takes the
 * fields from there; the readers of a single value call it without a duration. ProgressTracker
 * sends its lines through the same reader and keeps the last percentage and the kind of the latest
 * line for the verdict. Percentages pass through one clamp before they are rounded or cut to an
 * integer.
 */
#include "core/jobs/progress.h"

#include "core/util/translation.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(ProgressText)

namespace {

QStringList words(const QString& line) {
    QStringList parts = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty() || !parts.first().startsWith(QLatin1String("frame="))) {
        return parts;
    }
    // The video form: what follows its size word is the audio form's line.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i] == QLatin1String("size=") || parts[i] == QLatin1String("Lsize=")) {
            parts = parts.mid(i);
            // "Lsize=" is renamed too, so the callers have a single first word to test for.
            parts.first() = QStringLiteral("size=");
            return parts;
        }
    }
    // A "frame=" line without a size word comes back whole; its first word is then not "size=", so
    // it counts as no progress line.
    return parts;
}

}  // namespace

bool is_progress_line(const QString& line) {
    const QStringList parts = words(line);
    return !parts.isEmpty() && parts.first() == QLatin1String("size=");
}

QString display_text(const QString& line) {
    return line.simplified();
}

std::optional<double> time_field_milliseconds(const QString& time) {
    const QStringList parts = time.split(QLatin1Char(':'));
    static constexpr double kWeights[] = {1.0, 60.0, 3600.0};
    double seconds = 0.0;
    // Runs from the right: "00:01:23.45" adds 23.45 * 1, 1 * 60 and 0 * 3600, which is 83.45
    // seconds or 83450 ms. An empty text splits into one empty part, which is no number, so it
    // gives nothing.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool number = false;
        const double value = parts[parts.size() - 1 - i].toDouble(&number);
        if (!number || !std::isfinite(value)) {
            return std::nullopt;
        }
        // Parts left of the hours have no weight of their own.
        if (i < 3) {
            seconds += value * kWeights[i];
        }
    }
    return seconds * 1000.0;
}

std::optional<double> progress_line_time_ms(const QString& line) {
    return read_progress_line(line, std::nullopt).progress_ms;
}

std::optional<double> progress_line_speed(const QString& line) {
    return read_progress_line(line, std::nullopt).speed;
}

namespace {

// FFmpeg's "speed=261x", or "speed= 1.5x" when its padding splits the field in two words.
std::optional<double> speed_field(const QStringList& parts) {
    const QLatin1String name("speed=");
    // Word 0 is the size word. The first speed field found decides the result, even when it cannot
    // be read.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (!parts[i].startsWith(name)) {
            continue;
        }
        QString value = parts[i].mid(name.size());
        if (value.isEmpty() && i + 1 < parts.size()) {
            value = parts[i + 1];
        }
        if (!value.endsWith(QLatin1Char('x'))) {
            return std::nullopt;
        }
        bool number = false;
        const double speed = value.chopped(1).toDouble(&number);
        if (!number || !std::isfinite(speed) || speed <= 0.0) {
            return std::nullopt;
        }
        return speed;
    }
    return std::nullopt;
}

// Keeps a percentage a number the bar and the verdict can take: NaN is 0, and everything lies
// between 0 and kMaxPercent (absurd times such as time=99999999:00:00 on a 1 ms track, or parts
// that add up to infinity, would otherwise overflow the conversion to a whole number).
double within_range(double percent) {
    // Tested before the clamp: comparisons with NaN are false, so std::clamp would hand it back
    // and the conversion in bar_value() would be undefined.
    if (std::isnan(percent)) {
        return 0.0;
    }
    return std::clamp(percent, 0.0, kMaxPercent);
}

}  // namespace

double percent_of(double progress_ms, double duration_ms) {
    // printf rounds the exact binary value, halves to even: the same one-decimal rounding as the
    // job runners have always shown.
    char text[64];
    // For example, 3020 ms of 240000 ms is 1.2583 percent, printed as "1.3" and read back as 1.3.
    // The clamp keeps the text at "1000.0" or shorter, well inside the buffer.
    std::snprintf(text, sizeof text, "%.1f", within_range(progress_ms / duration_ms * 100.0));
    return std::strtod(text, nullptr);
}

int bar_value(double percent) {
    return static_cast<int>(std::trunc(within_range(percent)));
}

ProgressLine read_progress_line(const QString& line, std::optional<double> duration_ms) {
    const QStringList parts = words(line);
    if (parts.isEmpty() || parts.first() != QLatin1String("size=")) {
        // A default ProgressLine has the kind Other and no values.
        return {};
    }
    ProgressLine read;
    read.kind = ProgressLineKind::Progress;
    read.speed = speed_field(parts);
    if (parts.size() >= 3) {
        // In "size= 71kB time=00:00:03.02" the time is the third word. Without a "=" in it
        // lastIndexOf() gives -1, so the whole word is read as the time.
        const QString& field = parts[2];
        read.progress_ms = time_field_milliseconds(field.mid(field.lastIndexOf(QLatin1Char('=')) + 1));
    }
    // The time and speed are already filled in here; without a duration even a line that is too
    // short stays plain Progress.
    if (!duration_ms || *duration_ms <= 0.0) {
        return read;
    }
    // The number of words is tested first, because progress_ms is also empty on a short line and
    // the two cases have different kinds.
    if (parts.size() < 3) {
        read.kind = ProgressLineKind::Unreadable;
        read.error = ProgressText::tr("the progress line has no time field (fewer than three fields)");
    } else if (!read.progress_ms) {
        read.kind = ProgressLineKind::TimeSkipped;
    } else {
        read.percent = percent_of(*read.progress_ms, *duration_ms);
    }
    return read;
}

ProgressTracker::ProgressTracker(std::optional<double> duration_ms) {
    if (duration_ms && *duration_ms > 0.0) {
        duration_ms_ = duration_ms;
    } else {
        // feed() never changes this value, as a line gets a percentage only with a duration. The
        // verdict then rests on the last line and the tools' exit states.
        percent_ = 100.0;
    }
}

ProgressLine ProgressTracker::feed(const QString& line) {
    const ProgressLine read = read_progress_line(line, duration_ms_);
    switch (read.kind) {
        case ProgressLineKind::Other:
            progress_error_ = QStringLiteral("yes");
            break;
        case ProgressLineKind::Unreadable:
            progress_error_ = QStringLiteral("yes");
            progress_seen_ = true;
            break;
        case ProgressLineKind::Progress:
        case ProgressLineKind::TimeSkipped:
            progress_error_ = QStringLiteral("no");
            progress_seen_ = true;
            break;
    }
    // A line without a new value keeps the old percentage: 99.8 followed by "time=N/A" stays 99.8.
    // A smaller time later on does lower it.
    if (read.percent) {
        percent_ = *read.percent;
    }
    return read;
}

QString unreadable_line_message(const QString& line, const QString& failure) {
    qsizetype end = line.size();
    while (end > 0 && line[end - 1].isSpace()) {
        --end;
    }
    return ProgressText::tr("There was an error:") + QStringLiteral("\n\n\"") + line.left(end) + QStringLiteral("\"\n\n") +
           ProgressText::tr("Additional info: ") + failure + QStringLiteral("\n\n") +
           ProgressText::tr("Would you like to report the error on the github tracker?");
}

}  // namespace sonabrel
