// The parser of stored command text, and the quoting of what users type into commands.
//  - Any text: parsing never crashes; a command it accepts, written back with every word quoted,
//    parses to the same stages (the quoting rule and the parser agree).
//  - A title typed into the AAC, FDK-AAC or QAAC window reaches the encoder as one argument,
//    unchanged but for the blanks at its ends, and never adds a stage.
#include "core/codecs/codec_profile.h"
#include "core/codecs/codec_registry.h"
#include "core/commands/command_assembly.h"
#include "core/commands/command_parser.h"
#include "core/draft/job_draft.h"
#include "core/settings/ini_document.h"
#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace sonabrel;

namespace {

QString requoted(const QList<CommandStage>& stages) {
    QStringList parts;
    for (const CommandStage& stage : stages) {
        QStringList words{quoted_argument(stage.program)};
        for (const QString& argument : stage.arguments) {
            words << quoted_argument(argument);
        }
        parts << words.join(QLatin1Char(' '));
    }
    return QLatin1Char('"') + parts.join(QStringLiteral(" | "));
}

void check_title(const QString& codec, const QString& title_key, const QString& title) {
    const CodecDescription* description = codec_description(codec);
    FUZZ_CHECK(description != nullptr);
    const TrackTable tracks{{QStringLiteral("Track #1  |  AC3  |  6 ch"), QStringLiteral(" -map 0:a:0 ")}};
    SettingsState state = load_settings(*description, IniDocument(), tracks);
    state.set(title_key, title);
    JobDraft job;
    job.encoder = codec;
    job.batch_mode = BatchMode::Single;
    job.tools.ffmpeg = QStringLiteral("\"/opt/ffmpeg\"");
    job.tools.fdkaac = QStringLiteral("\"/opt/fdkaac\"");
    job.tools.qaac = QStringLiteral("\"/opt/qaac64\"");
    job.file_input = QStringLiteral("/in/a.mkv");
    job.file_input_quoted = QStringLiteral("\"/in/a.mkv\"");
    job.file_output = QStringLiteral("/out/a.m4a");
    job.settings = state;
    const ParsedCommand parsed = parse_command(final_command(*description, job));
    const QString trimmed = title.trimmed();
    if (trimmed.contains(QLatin1Char('\n')) || trimmed.contains(QLatin1Char('\r'))) {
        return;  // the window's one-line entry cannot hold a line break
    }
    FUZZ_CHECK(parsed.ok());
    const bool piped = codec != QLatin1String("AAC");
    FUZZ_CHECK(parsed.stages.size() == (piped ? 2 : 1));
    if (trimmed.isEmpty()) {
        return;
    }
    const QStringList& arguments = parsed.stages.last().arguments;
    const bool aac = codec == QLatin1String("AAC");
    const QString flag = aac ? QStringLiteral("-metadata:s:a:0") : QStringLiteral("--title");
    const QString expected = aac ? QStringLiteral("title=") + trimmed : trimmed;
    bool found = false;
    for (qsizetype i = 1; i < arguments.size() && !found; ++i) {
        found = arguments[i - 1] == flag && arguments[i] == expected;
    }
    FUZZ_CHECK(found);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const int mode = provider.ConsumeIntegralInRange(0, 3);
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QString text = mode == 3 ? fuzz::utf16_from(rest) : QString::fromUtf8(rest.data(), qsizetype(rest.size()));

    const ParsedCommand parsed = parse_launch_text(text);
    if (parsed.ok()) {
        FUZZ_CHECK(!parsed.stages.isEmpty());
        for (const CommandStage& stage : parsed.stages) {
            FUZZ_CHECK(!stage.program.isEmpty());
        }
        const ParsedCommand again = parse_command(requoted(parsed.stages));
        FUZZ_CHECK(again.ok());
        FUZZ_CHECK(again.stages == parsed.stages);
    }
    parse_command(text);

    static const QString codecs[] = {QStringLiteral("AAC"), QStringLiteral("FDK-AAC"), QStringLiteral("QAAC")};
    static const QString titles[] = {QStringLiteral("aac_title"), QStringLiteral("fdkaac_title"),
                                     QStringLiteral("qaac_title")};
    const int codec = mode % 3;
    check_title(codecs[codec], titles[codec], text);
    return 0;
}
