/*
 * Turns the tools' own error lines into one sentence a user can act on. FailureReader is fed each
 * line of a job and holds the first one that read_failure_line recognises; sentence() words that
 * reading through failure_sentence. Recognition rests on the exact English text of FFmpeg, getopt
 * and the C library, so a changed wording there simply gives no reading. Paths in a message are
 * compared with the job's input and output to tell which of them failed.
 */
#include "core/jobs/failure_words.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace sonabrel {

namespace {

// FFmpeg puts the part that speaks in front of many messages: "[dca_core @ 0x55d53afb240] Codec ...".
QString message_of(const QString& line) {
    // Anchored at the start, so brackets later in a message or inside a file name stay. The line
    // is trimmed first because the later tests compare the end of the message with a fixed reason.
    static const QRegularExpression component(QStringLiteral(R"(^\[[^\]]* @ (0x)?[0-9a-fA-F]+\]\s*)"));
    QString message = line.trimmed();
    const QRegularExpressionMatch match = component.match(message);
    if (match.hasMatch()) {
        message.remove(0, match.capturedLength());
    }
    return message;
}

// Compares the text of the paths after cleaning, without touching the disk: "/a/b/../x.mkv" equals
// "/a/x.mkv", but a symbolic link and its target differ. An empty path matches nothing, not even
// another empty one, so callers may pass a subject that was not found.
bool same_path(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) {
        return false;
    }
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

// The output is tested first, so when both are the same file the path counts as the output.
PathRole role_of(const QString& path, const QString& input, const QString& output) {
    if (same_path(path, output)) {
        return PathRole::Output;
    }
    if (same_path(path, input)) {
        return PathRole::Input;
    }
    return PathRole::Other;
}

// "<subject>: <reason>" as FFmpeg and the C library word a failed file operation; empty when the
// message does not end with the reason.
QString subject_before(const QString& message, QLatin1String reason) {
    // The extra 2 is the ": " separator, and the strict comparison leaves at least one character
    // of subject. For "a.mkv: Permission denied", 24 characters with a reason of 17, the head is
    // "a.mkv: " and the result "a.mkv".
    if (!message.endsWith(reason) || message.size() <= reason.size() + 2) {
        return {};
    }
    const QString head = message.left(message.size() - reason.size());
    if (!head.endsWith(QLatin1String(": "))) {
        return {};
    }
    return head.left(head.size() - 2);
}

// "dts (86020) " -> "dts"; several are joined with commas.
QString codec_names(const QString& listed) {
    static const QRegularExpression number(QStringLiteral(R"(\s*\(\d+\))"));
    QStringList names;
    for (QString name : listed.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        name.remove(number);
        name = name.trimmed();
        // A part that held nothing but a number in brackets is blank by now and must not leave a
        // stray comma in the joined text.
        if (!name.isEmpty()) {
            names << name;
        }
    }
    return names.join(QStringLiteral(", "));
}

std::optional<FailureReading> unknown_option(const QString& message) {
    // FFmpeg: "Unrecognized option 'foo'." (the option without its dash).
    static const QRegularExpression ffmpeg(QStringLiteral(R"(^Unrecognized option '([^']+)'\.?$)"));
    // An encoder reading its options with getopt: "fdkaac: unrecognized option '--foo'".
    static const QRegularExpression getopt(QStringLiteral(R"(^([^:\s]+): unrecognized option '([^']+)'$)"));
    if (const QRegularExpressionMatch match = ffmpeg.match(message); match.hasMatch()) {
        // The dash is put back so the user sees the option as typed: 'foo' is reported as "-foo".
        // The getopt form below already carries its dashes.
        return FailureReading{FailureCause::UnknownOption,
                              QLatin1Char('-') + match.captured(1),
                              {},
                              QStringLiteral("FFmpeg"),
                              PathRole::Other};
    }
    if (const QRegularExpressionMatch match = getopt.match(message); match.hasMatch()) {
        // getopt prints the program as it was started, possibly with its folder; the sentence
        // needs just the file name.
        return FailureReading{FailureCause::UnknownOption,
                              match.captured(2),
                              {},
                              QFileInfo(match.captured(1)).fileName(),
                              PathRole::Other};
    }
    return std::nullopt;
}

// Tries the messages from most to least telling. The filter's line names the track's codec and the
// ones it accepts, the tag line names the track's codec alone, and the header line names neither.
// failure_sentence picks its wording by which of these fields are filled.
std::optional<FailureReading> copy_on_other_codec(const QString& message) {
    // A copy mode's bitstream filter given a track of another codec.
    static const QRegularExpression filter(QStringLiteral(
        R"(^Codec '([^']+)' \(\d+\) is not supported by the bitstream filter '[^']*'\. Supported codecs are: (.*)$)"));
    // The output's container cannot hold the copied track.
    static const QRegularExpression tag(QStringLiteral(
        R"(^Could not find tag for codec (\S+) in stream #\d+, codec not currently supported in container)"));
    if (const QRegularExpressionMatch match = filter.match(message); match.hasMatch()) {
        return FailureReading{FailureCause::CopyOnOtherCodec,
                              match.captured(1),
                              codec_names(match.captured(2)),
                              {},
                              PathRole::Other};
    }
    if (const QRegularExpressionMatch match = tag.match(message); match.hasMatch()) {
        return FailureReading{FailureCause::CopyOnOtherCodec, match.captured(1), {}, {}, PathRole::Other};
    }
    // Muxers that refuse a foreign track without naming it ("Unsupported codec id in stream 0").
    if (message.startsWith(QLatin1String("Could not write header for output file"))) {
        return FailureReading{FailureCause::CopyOnOtherCodec, {}, {}, {}, PathRole::Other};
    }
    return std::nullopt;
}

}  // namespace

// Matches forms such as "-c copy", "-acodec copy" and "-c:a:0 copy", but not "-c:v copy", which
// leaves the audio to be encoded. The spaces or text ends required on both sides keep it from
// matching inside a longer word.
bool command_copies_audio(const QString& command) {
    static const QRegularExpression copy(
        QStringLiteral(R"((^|\s)-(c|codec|acodec)(:a(:\d+)?)?\s+copy(\s|$))"));
    return copy.match(command).hasMatch();
}

// Tests one line against the known causes and returns at the first match, or nothing when the line
// explains no failure. Progress and blank lines leave before any regular expression runs.
std::optional<FailureReading> read_failure_line(const QString& line, const QString& input,
                                                const QString& output, bool copies) {
    // Progress lines are most of what a job prints.
    if (line.startsWith(QLatin1String("size=")) || line.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const QString message = message_of(line);
    // The first letter is left out because FFmpeg writes "Unrecognized" and getopt "unrecognized".
    // If neither full pattern fits, the line still goes on to the tests below.
    if (message.contains(QLatin1String("nrecognized option"))) {
        if (std::optional<FailureReading> reading = unknown_option(message)) {
            return reading;
        }
    }
    // Only asked when the command copies audio: a header that could not be written has other
    // causes too, and for an encoding job this advice would mislead.
    if (copies) {
        if (std::optional<FailureReading> reading = copy_on_other_codec(message)) {
            return reading;
        }
    }
    // The reading names the job's output whatever the line itself speaks of, as the output is what
    // the job writes.
    if (message.contains(QLatin1String("No space left on device"))) {
        return FailureReading{FailureCause::NoSpace, output, {}, {}, PathRole::Output};
    }
    // A subject ending in a bracket is passed over, so "av_interleaved_write_frame(): Permission
    // denied" is not taken for a path.
    if (const QString path = subject_before(message, QLatin1String("Permission denied"));
        !path.isEmpty() && !path.endsWith(QLatin1Char(')'))) {
        return FailureReading{FailureCause::PermissionDenied, path, {}, {}, role_of(path, input, output)};
    }
    // Counts only when the subject is the input itself. No check for an empty subject is needed,
    // since same_path is false for one.
    if (const QString path =
            subject_before(message, QLatin1String("Invalid data found when processing input"));
        same_path(path, input)) {
        return FailureReading{FailureCause::UnreadableInput, path, {}, {}, PathRole::Input};
    }
    if (const QString path = subject_before(message, QLatin1String("No such file or directory"));
        !path.isEmpty()) {
        // FFmpeg creates its output file, so the output being "not there" means its folder is
        // missing, while for the input the file itself is gone. A third path gives no reading.
        switch (role_of(path, input, output)) {
            case PathRole::Input:
                return FailureReading{FailureCause::InputMissing, path, {}, {}, PathRole::Input};
            case PathRole::Output:
                return FailureReading{FailureCause::OutputFolderMissing, path, {}, {}, PathRole::Output};
            case PathRole::Other:
                break;
        }
    }
    return std::nullopt;
}

// Words a reading for the user. Paths are shown with the platform's separators through subject;
// options and codec names are taken from reading.subject untouched, since a slash in them is no
// separator.
QString failure_sentence(const FailureReading& reading, const QString& output) {
    const QString subject = QDir::toNativeSeparators(reading.subject);
    switch (reading.cause) {
        case FailureCause::UnknownOption:
            // Both values go into a single arg() call, which fills the places in one pass: a "%2"
            // inside the first value is then not replaced by the second.
            return QStringLiteral(
                       "%1 does not know the option \"%2\": check its spelling in the codec's custom "
                       "arguments, or remove it.")
                .arg(reading.program, reading.subject);
        case FailureCause::CopyOnOtherCodec:
            if (!reading.subject.isEmpty() && !reading.needed.isEmpty()) {
                return QStringLiteral(
                           "A copy mode takes the track over unchanged, but the chosen track is \"%1\", not "
                           "\"%2\": choose a \"%2\" track, or a mode that encodes.")
                    .arg(reading.subject, reading.needed);
            }
            // Without a list of accepted codecs the sentence can name the track's codec but not
            // the one to choose.
            if (!reading.subject.isEmpty()) {
                return QStringLiteral(
                           "A copy mode takes the track over unchanged, but the output cannot hold a \"%1\" "
                           "track: choose a track of the output's codec, or a mode that encodes.")
                    .arg(reading.subject);
            }
            return QStringLiteral(
                "A copy mode takes the track over unchanged, but the output cannot hold this track's "
                "codec: choose a track of the output's codec, or a mode that encodes.");
        case FailureCause::PermissionDenied:
            switch (reading.role) {
                case PathRole::Output:
                    return QStringLiteral(
                               "You may not write \"%1\" (permission denied): choose an output folder you "
                               "can "
                               "write to.")
                        .arg(subject);
                case PathRole::Input:
                    return QStringLiteral("You may not read the input \"%1\" (permission denied).")
                        .arg(subject);
                case PathRole::Other:
                    break;
            }
            return QStringLiteral("Access to \"%1\" was refused (permission denied).").arg(subject);
        case FailureCause::NoSpace:
            // Names the folder, not the file, because the space is short on its disk:
            // "/music/a.ac3" is shown as "/music".
            return QStringLiteral(
                       "The disk that holds \"%1\" is full: free some space on it, or choose an output "
                       "folder "
                       "on another disk.")
                .arg(QDir::toNativeSeparators(QFileInfo(output).absolutePath()));
        case FailureCause::UnreadableInput:
            return QStringLiteral(
                       "FFmpeg cannot read \"%1\" as media: the file may be damaged, cut short, or no media "
                       "file at all.")
                .arg(subject);
        case FailureCause::InputMissing:
            return QStringLiteral("The input \"%1\" is not there any more: it was moved, renamed or deleted.")
                .arg(subject);
        case FailureCause::OutputFolderMissing:
            return QStringLiteral(
                       "The folder of the output \"%1\" does not exist: choose an existing output folder.")
                .arg(subject);
    }
    return {};
}

// The command is not kept; it is read once here to learn whether the job copies audio.
FailureReader::FailureReader(QString input, QString output, const QString& command)
    : input(std::move(input)), output(std::move(output)), copies(command_copies_audio(command)) {}

void FailureReader::feed(const QString& line) {
    // The first recognised line wins. Later ones are not even parsed, so a follow-up error cannot
    // replace the cause found earlier.
    if (!first) {
        first = read_failure_line(line, input, output, copies);
    }
}

QString FailureReader::sentence() const {
    // Empty as long as no line was recognised, so the caller must be ready to show a failure
    // without an explanation.
    return first ? failure_sentence(*first, output) : QString();
}

}  // namespace sonabrel
