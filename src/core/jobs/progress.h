#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace sonabrel {

// FFmpeg's progress lines ("size=     71kB time=00:00:03.02 bitrate=..."): which lines they are and
// how far along a job is, as the progress window and the job manager read them.

// Whether the line's first blank-separated word is exactly "size=". FFmpeg puts the video fields
// first when it writes a picture along with the audio (a kept cover): such a line
// ("frame=    1 fps=0.0 q=-1.0 size=  71kB time=..." or "... Lsize=  71kB ...") is read from its
// "size=" or "Lsize=" word on, as the same line without a picture.
bool is_progress_line(const QString& line);

// The line as the progress text shows it: every run of white space one blank, none at the ends.
QString display_text(const QString& line);

// A time field ("00:01:23.45", "83.45", "1:05") in milliseconds: the colon-separated parts count
// 1, 60 and 3600 seconds from the right. Nothing when a part is not a finite number ("N/A").
std::optional<double> time_field_milliseconds(const QString& time);

// The time a progress line has reached, in milliseconds: the text after the last "=" of its third
// word, as the bar reads it. Nothing for another line or a time that is not a number ("N/A").
std::optional<double> progress_line_time_ms(const QString& line);

// The speed FFmpeg reports on a progress line ("speed=261x", or "speed= 1.5x" when its padding
// splits the field in two words) as a factor of real time. Nothing when the line has none, or it
// reads "N/A" or is not a positive number.
std::optional<double> progress_line_speed(const QString& line);

// The highest percentage a job can show: FFmpeg's time may run a little past the reported duration
// (101.2), but ten times past it is nonsense and is shown as this.
inline constexpr double kMaxPercent = 1000.0;

// progress / duration as a percentage rounded to one decimal (0.12345 gives 12.3), held between 0
// and kMaxPercent.
double percent_of(double progress_ms, double duration_ms);

// What the bar shows for a percentage: its integer part (101.2 gives 101), held between 0 and
// kMaxPercent.
int bar_value(double percent);

// What one line meant.
enum class ProgressLineKind {
    Other,        // not a progress line: an error message, an encoder's text, an empty line
    Progress,     // a progress line; with a duration, `percent` holds the new value
    TimeSkipped,  // a progress line whose time cannot be read (N/A): the percentage stays
    Unreadable,   // a progress line without a time field: `error` says why
};

struct ProgressLine {
    ProgressLineKind kind = ProgressLineKind::Other;
    std::optional<double> percent;
    QString error;
    // What a progress line reports, with or without a duration: the time it has reached and
    // FFmpeg's speed (none when the field is missing or reads N/A).
    std::optional<double> progress_ms;
    std::optional<double> speed;
};

// Reads one line against the job's duration in milliseconds (none when the track reports none or
// reports zero: then there is nothing to compute and every progress line is plain Progress).
ProgressLine read_progress_line(const QString& line, std::optional<double> duration_ms);

// The progress state of one run, fed line by line.
class ProgressTracker {
public:
    explicit ProgressTracker(std::optional<double> duration_ms);

    ProgressLine feed(const QString& line);

    bool has_duration() const { return duration_ms_.has_value(); }
    // "" before any line, "no" after a progress line, "yes" after any other line or an unreadable one.
    QString progress_error() const { return progress_error_; }
    bool last_line_was_progress() const { return progress_error_ == QLatin1String("no"); }
    // Whether any progress line has come (the job manager's progress-seen flag; never reset).
    bool progress_seen() const { return progress_seen_; }
    // The last computed percentage; 0 until one is computed, always 100 without a duration.
    double percent() const { return percent_; }
    int bar() const { return bar_value(percent_); }

private:
    std::optional<double> duration_ms_;
    QString progress_error_;
    bool progress_seen_ = false;
    double percent_ = 0.0;
};

// The OK/Cancel box (title "Error!") after an unreadable progress line.
QString unreadable_line_message(const QString& line, const QString& failure);

}  // namespace sonabrel
