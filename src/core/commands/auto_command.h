#pragma once

#include <QString>

namespace sonabrel {

// What an auto job replays: the remembered `[Auto Encode]` keys and the new input and output.
struct AutoCommandInput {
    QString ffmpeg;             // stored FFmpeg path, in its own double quotes
    QString file_input_quoted;  // the input path in double quotes
    int track_index = 0;        // 0-based index of the picked audio track
    QString command;            // `[Auto Encode]` key `command` (a codec segment)
    QString codec;              // `[Auto Encode]` key `codec`, read afresh
    QString file_output;        // the tagged output path
    bool keep_tags = false;     // [output] keep_tags, read afresh
};

// The auto command: opening quote, FFmpeg with "-y", the quoted input, the picked track's stream
// map, the remembered segment trimmed, the quoted native output path and, unless the remembered
// codec pipes into an external encoder (FDK-AAC, QAAC), FFmpeg's quiet options and one more double
// quote. The launcher adds the closing quote, as for every stored command. With keep_tags the
// segment keeps the input's tags (the remembered one is stored as the job had it without them).
QString auto_command(const AutoCommandInput& input);

}  // namespace sonabrel
