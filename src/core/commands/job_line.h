#pragma once

#include <QString>
#include <optional>

namespace sonabrel {

// A queued job is one line of text: five fields joined by "  >>>>  ", found again by the fixed
// texts around them. Nothing is escaped, so the readers below take the first match of each text.
//
//   Codec: AC3  >>>>  "film.mkv"  >>>>  Command: "ffmpeg" ...  >>>>  Duration = 250.0  >>>>
//   Output Filename = [/videos/film.ac3]

inline constexpr const char* kJobFieldSeparator = "  >>>>  ";

// A duration in milliseconds as the Duration field writes it: the shortest decimal that reads back
// to the same double, always with a digit after the point (250 gives "250.0"); "None" for none.
QString job_duration_text(std::optional<double> duration_ms);

// The line from the codec label, the input file's name (no folder), the whole command, the Duration
// field's text and the output path.
QString job_line(const QString& codec, const QString& input_name, const QString& command,
                 const QString& duration_text, const QString& output_path);

// The same with the track's duration in milliseconds (none when it reports none).
QString make_job_line(const QString& codec, const QString& input_name, const QString& command,
                      std::optional<double> duration_ms, const QString& output_path);

// The Duration field read back.
struct JobDurationField {
    enum class Kind {
        Milliseconds,  // a number: `ms` holds it
        None,          // "None": the track reported no duration
        Unreadable,    // missing or not a number
    };
    Kind kind = Kind::Unreadable;
    double ms = 0.0;

    // The duration the progress reading uses; an unreadable field counts as no duration.
    std::optional<double> value() const {
        return kind == Kind::Milliseconds ? std::optional<double>(ms) : std::nullopt;
    }
};

// The five fields of a line as job_line() writes them, read so that an input name or an output
// path holding the line's own marker texts ("  >>>>  ", "Command: ", "Duration = ", double quotes)
// is read whole: where the markers stand more than once, the reading is the one whose command
// runs FFmpeg on a file of that name into that output. Nothing for a line of another shape, or
// one that no reading fits.
struct JobLineFields {
    QString codec;       // as written
    QString input_name;  // with its double quotes
    QString command;
    QString duration;  // the Duration field's text
    QString output;    // without the brackets
};
std::optional<JobLineFields> exact_job_fields(const QString& line);

// The field readers: the fields exact_job_fields() finds, or for a line it cannot read, the first
// match of each fixed text. A field whose fixed text is missing reads as an empty text.
// The text after the first "Command:" up to the following ">>>>  Duration =", trimmed.
QString job_command(const QString& line);
// The text after that ">>>>  Duration =" up to the next ">>>>", trimmed.
JobDurationField job_duration(const QString& line);
// The text between the first and the second ">>>>", trimmed; it keeps its double quotes.
QString job_input_name(const QString& line);
// The text after the first "Codec: " up to the following "  >>>>", trimmed, in upper case.
QString job_codec(const QString& line);
// The text after the first "Output Filename =", trimmed, less its first and last character (the
// brackets; brackets inside the path stay).
QString job_output_path(const QString& line);

}  // namespace sonabrel
