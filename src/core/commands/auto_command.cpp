/*
 * Rebuilds a full command from a remembered codec segment and a new input and output, adding the
 * tag options afresh when they are wanted.
 */
#include "core/commands/auto_command.h"

#include "core/codecs/codec_registry.h"
#include "core/commands/command_parser.h"
#include "core/commands/tag_keeping.h"

#include <QDir>

namespace sonabrel {

QString auto_command(const AutoCommandInput& input) {
    const QString quote = QStringLiteral("\"");
    // Without a pipe the text ends in -stats" and the launcher adds another quote. The parser
    // strips that last one and accepts the remaining open quote because nothing follows it.
    const bool piped = is_piped_codec(input.codec);
    QString segment = input.command.trimmed();
    const CodecDescription* codec = codec_description(input.codec);
    if (input.keep_tags && codec != nullptr) {
        segment = segment_keeping_tags(*codec, segment);
    }
    // The remembered segment lost its trailing blank in profiles.ini; one blank is put back here.
    return quote + input.ffmpeg + QStringLiteral(" -y -analyzeduration 100M -probesize 50M -i ") +
           input.file_input_quoted + QStringLiteral(" -map 0:a:") + QString::number(input.track_index) +
           QLatin1Char(' ') + segment + QLatin1Char(' ') +
           quoted_argument(QDir::toNativeSeparators(input.file_output)) +
           (piped ? QString() : QStringLiteral(" -v error -hide_banner -stats") + quote);
}

}  // namespace sonabrel
