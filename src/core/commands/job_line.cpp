/*
 * Writes a job as one text line and reads its fields back. Writing is plain joining with no
 * escaping, so a name or path can contain the same marker texts that separate the fields. Each
 * field reader therefore first asks for a strict reading of the whole line, which lists the splits
 * the markers allow and settles an ambiguous line by parsing the command and comparing it with the
 * name and the output. Only when that gives nothing does a reader fall back to a loose search for
 * its own marker. Nothing is cached, so each reader call parses the line again.
 */
#include "core/commands/job_line.h"

#include "core/commands/command_parser.h"
#include "core/platform/platform.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <charconv>
#include <cmath>

namespace sonabrel {

namespace {

const QString kDurationMarker = QStringLiteral(">>>>  Duration =");
const QString kArrows = QStringLiteral(">>>>");

// The text after the first `start`, up to the first `end` that follows it (or to the line's end
// when `end` is empty or absent). Nothing when `start` is missing.
std::optional<QString> text_between(const QString& line, const QString& start, const QString& end) {
    const qsizetype from = line.indexOf(start);
    if (from < 0) {
        return std::nullopt;
    }
    const qsizetype begin = from + start.size();
    // An empty `end` needs its own case: searching for an empty text matches at `begin` and would
    // give nothing instead of the rest of the line.
    const qsizetype to = end.isEmpty() ? -1 : line.indexOf(end, begin);
    return to < 0 ? line.mid(begin) : line.mid(begin, to - begin);
}

const QString kSeparator = QString::fromLatin1(kJobFieldSeparator);
const QString kCodecStart = QStringLiteral("Codec: ");
const QString kNameEnd = QStringLiteral("\"  >>>>  Command: ");
const QString kDurationStart = QStringLiteral("  >>>>  Duration = ");
const QString kOutputStart = QStringLiteral("  >>>>  Output Filename = [");

bool is_duration_text(QStringView text) {
    // Accepts "None", "250.0", "-1" and "1.5e+3", but not "250.", ".5" or a number with blanks
    // around it.
    static const QRegularExpression number(QStringLiteral("^(None|-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?)$"));
    return number.match(text.toString()).hasMatch();
}

QString file_name_of(const QString& path) {
    // Without a separator both searches give -1 and the whole path is returned. In
    // "/videos/film.mkv" the last slash is at 7, so the name starts at 8.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

// Whether the command of a candidate reading runs what the other fields name: FFmpeg's input is a
// file of that name, and some stage writes the output path.
bool command_matches(const JobLineFields& fields) {
    const ParsedCommand parsed = parse_command(fields.command);
    if (!parsed.ok() || parsed.stages.isEmpty()) {
        return false;
    }
    const QStringList& ffmpeg = parsed.stages.first().arguments;
    const qsizetype input = ffmpeg.indexOf(QStringLiteral("-i"));
    // The size check stops a trailing "-i" from indexing past the list. The quotes are added
    // because `input_name` carries its own.
    if (input < 0 || input + 1 >= ffmpeg.size() ||
        QLatin1Char('"') + file_name_of(ffmpeg[input + 1]) + QLatin1Char('"') != fields.input_name) {
        return false;
    }
    for (const CommandStage& stage : parsed.stages) {
        for (const QString& argument : stage.arguments) {
            // The command may spell the path with native separators while the field does not, so
            // either spelling counts.
            if (argument == fields.output || argument == platform::native(fields.output)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::optional<JobLineFields> exact_job_fields(const QString& line) {
    if (!line.startsWith(kCodecStart) || !line.endsWith(QLatin1Char(']'))) {
        return std::nullopt;
    }
    // Codec labels never hold the separator.
    const qsizetype codec_end = line.indexOf(kSeparator, kCodecStart.size());
    // Past the end of the line mid() gives an empty text, so a line that stops after the separator
    // fails here too.
    if (codec_end < 0 || line.mid(codec_end + kSeparator.size(), 1) != QLatin1String("\"")) {
        return std::nullopt;
    }
    const qsizetype name_begin = codec_end + kSeparator.size() + 1;

    // Where the name may end, and where the command may end: a name or a path can hold any of the
    // marker texts, so every place they stand is a candidate.
    QList<qsizetype> name_ends;
    // The search moves on by one character, not by the marker's length, so overlapping places are
    // found as well.
    for (qsizetype at = line.indexOf(kNameEnd, name_begin); at >= 0; at = line.indexOf(kNameEnd, at + 1)) {
        name_ends.append(at);
    }
    struct CommandEnd {
        qsizetype at;
        qsizetype duration_begin;
        qsizetype duration_end;
    };
    QList<CommandEnd> command_ends;
    for (qsizetype at = line.indexOf(kDurationStart, name_begin); at >= 0;
         at = line.indexOf(kDurationStart, at + 1)) {
        const qsizetype duration_begin = at + kDurationStart.size();
        const qsizetype duration_end = line.indexOf(kOutputStart, duration_begin);
        // If no output marker follows this duration, none follows a later one either, so the
        // search can stop.
        if (duration_end < 0) {
            break;
        }
        // Drops a duration marker that merely stands in a name or path, unless a valid duration
        // fills the gap up to the next output marker.
        if (is_duration_text(QStringView(line).mid(duration_begin, duration_end - duration_begin))) {
            command_ends.append({at, duration_begin, duration_end});
        }
    }

    QList<JobLineFields> readings;
    // Every name end is paired with every command end behind it: two of each give up to four
    // readings.
    for (const qsizetype name_end : name_ends) {
        const qsizetype command_begin = name_end + kNameEnd.size();
        for (const CommandEnd& end : command_ends) {
            if (end.at < command_begin) {
                continue;
            }
            const qsizetype output_begin = end.duration_end + kOutputStart.size();
            // `name_end` is the place of the closing quote, and both quotes are kept: with
            // name_begin 20 and name_end 28, the ten characters 19 to 28 are taken. The output
            // leaves out the line's last character, the "]" checked at the top.
            readings.append(JobLineFields{
                line.mid(kCodecStart.size(), codec_end - kCodecStart.size()),
                line.mid(name_begin - 1, name_end - name_begin + 2),
                line.mid(command_begin, end.at - command_begin),
                line.mid(end.duration_begin, end.duration_end - end.duration_begin),
                line.mid(output_begin, line.size() - 1 - output_begin),
            });
        }
    }
    // A single reading is taken without looking into its command, so an unambiguous line is read
    // even when the command does not parse.
    if (readings.size() == 1) {
        return readings.first();
    }
    // A name that holds the markers themselves: the reading whose command runs that input into that
    // output.
    for (const JobLineFields& reading : readings) {
        if (command_matches(reading)) {
            return reading;
        }
    }
    return std::nullopt;
}

QString job_duration_text(std::optional<double> duration_ms) {
    if (!duration_ms || !std::isfinite(*duration_ms)) {
        return QStringLiteral("None");
    }
    // The fixed form's shortest round trip: a track's milliseconds never need an exponent.
    std::array<char, 400> buffer{};
    // The largest finite double has 309 digits before the point, so the buffer's 400 characters
    // hold it.
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), *duration_ms, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    // to_chars() writes a whole number without a point: 250 comes out as "250" and becomes
    // "250.0".
    if (!text.contains(QLatin1Char('.'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString job_line(const QString& codec, const QString& input_name, const QString& command,
                 const QString& duration_text, const QString& output_path) {
    // The order, blanks and quotes here must agree with the marker constants at the top, which
    // exact_job_fields() searches for. A change on one side alone sends the readers to their loose
    // fallback or makes them miss fields.
    const QString separator = QString::fromLatin1(kJobFieldSeparator);
    return QStringLiteral("Codec: ") + codec + separator + QLatin1Char('"') + input_name + QLatin1Char('"') +
           separator + QStringLiteral("Command: ") + command + separator + QStringLiteral("Duration = ") +
           duration_text + separator + QStringLiteral("Output Filename = [") + output_path + QLatin1Char(']');
}

QString make_job_line(const QString& codec, const QString& input_name, const QString& command,
                      std::optional<double> duration_ms, const QString& output_path) {
    return job_line(codec, input_name, command, job_duration_text(duration_ms), output_path);
}

QString job_command(const QString& line) {
    if (const std::optional<JobLineFields> fields = exact_job_fields(line)) {
        return fields->command.trimmed();
    }
    return text_between(line, QStringLiteral("Command:"), kDurationMarker).value_or(QString()).trimmed();
}

JobDurationField job_duration(const QString& line) {
    QString value;
    if (const std::optional<JobLineFields> fields = exact_job_fields(line)) {
        value = fields->duration;
    } else {
        const qsizetype command = line.indexOf(QStringLiteral("Command:"));
        if (command < 0) {
            return {};
        }
        // Starting at "Command:" skips a duration marker that stands earlier in the line, such as
        // one inside the input name.
        const auto text = text_between(line.mid(command), kDurationMarker, kArrows);
        if (!text) {
            return {};
        }
        value = text->trimmed();
    }
    if (value == QLatin1String("None")) {
        return {JobDurationField::Kind::None, 0.0};
    }
    bool ok = false;
    const double ms = value.toDouble(&ok);
    if (!ok || !std::isfinite(ms)) {
        return {};
    }
    return {JobDurationField::Kind::Milliseconds, ms};
}

QString job_input_name(const QString& line) {
    if (const std::optional<JobLineFields> fields = exact_job_fields(line)) {
        return fields->input_name;
    }
    return text_between(line, kArrows, kArrows).value_or(QString()).trimmed();
}

QString job_codec(const QString& line) {
    if (const std::optional<JobLineFields> fields = exact_job_fields(line)) {
        return fields->codec.trimmed().toUpper();
    }
    return text_between(line, QStringLiteral("Codec: "), QStringLiteral("  >>>>"))
        .value_or(QString())
        .trimmed()
        .toUpper();
}

QString job_output_path(const QString& line) {
    if (const std::optional<JobLineFields> fields = exact_job_fields(line)) {
        return fields->output;
    }
    const QString field =
        text_between(line, QStringLiteral("Output Filename ="), QString()).value_or(QString()).trimmed();
    // Fewer than two characters cannot hold both brackets. "[/a]" gives "/a", and "[]" gives an
    // empty path.
    return field.size() < 2 ? QString() : field.mid(1, field.size() - 2);
}

}  // namespace sonabrel
