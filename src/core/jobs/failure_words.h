#pragma once

#include <QString>
#include <optional>

namespace sonabrel {

// The causes of a failed job that users meet most, recognised in the tools' own messages so the
// verdict can say them in plain words above FFmpeg's text and the advice.
enum class FailureCause {
    UnknownOption,        // a tool does not know an option (`subject`: the option, `program`: the tool)
    CopyOnOtherCodec,     // a copy mode on a track it cannot take over (`subject`: the track's codec,
                          // `needed`: the codec the mode takes; either may be unknown)
    PermissionDenied,     // `subject`: the path; `role` says whether it is the input or the output
    NoSpace,              // the disk ran full while writing the output
    UnreadableInput,      // FFmpeg cannot read the input as media (`subject`: the input)
    InputMissing,         // the input is not there any more
    OutputFolderMissing,  // the output's folder does not exist
};

enum class PathRole { Input, Output, Other };

struct FailureReading {
    FailureCause cause;
    QString subject;
    QString needed;
    QString program;
    PathRole role = PathRole::Other;
};

// Reads one message line of a job's tools. `input` and `output` are the job's paths as its command
// names them (the messages name them the same way); `copies` says whether the command copies the
// track instead of encoding it. Nothing for a line that names none of the causes.
std::optional<FailureReading> read_failure_line(const QString& line, const QString& input,
                                                const QString& output, bool copies);

// Whether a command copies its audio track instead of encoding it ("-c:a copy" and its spellings).
bool command_copies_audio(const QString& command);

// The sentence for a reading: what went wrong and what to do, in the user's words. It goes into the
// job's text and log, which are in English whatever the program's language.
QString failure_sentence(const FailureReading& reading, const QString& output);

// The first cause among a job's lines, fed as they come. The first recognised line is the one that
// counts: FFmpeg names the root of a failure first and its consequences after it.
class FailureReader {
public:
    FailureReader(QString input, QString output, const QString& command);

    void feed(const QString& line);
    const std::optional<FailureReading>& reading() const { return first; }
    // The plain-words sentence for the first cause; empty when none was recognised.
    QString sentence() const;

private:
    QString input;
    QString output;
    bool copies = false;
    std::optional<FailureReading> first;
};

}  // namespace sonabrel
