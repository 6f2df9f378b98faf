// Output names and batch jobs for any input file name, track and codec:
//  - the batch job's command parses, and hands FFmpeg the input and the output exactly as named;
//  - the output stays in the chosen folder (any file name stays a file name: ":name", "~name", ...);
//  - an input name the file system accepts gives an output name it accepts too (255 bytes);
//  - the track number read from the label or the map fragment never overflows (UBSan).
#include "core/commands/batch_job.h"
#include "core/commands/command_parser.h"
#include "core/source/name_tags.h"
#include "core/draft/output_proposal.h"
#include "core/source/output_naming.h"
#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace sonabrel;

namespace {

const QString kFileInputDirectory = QStringLiteral("file input directory");

// A file name as a Linux folder can hold it: no "/", no NUL, not "." or "..".
QString file_name_from(const std::string& bytes) {
    QString name = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    name.remove(QLatin1Char('/'));
    name.remove(QChar(0));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        name = QStringLiteral("x") + name;
    }
    return name;
}

ProbeField field(const QString& value, const QString& text = {}) {
    ProbeField result;
    result.value = value;
    if (!text.isEmpty()) {
        result.texts << text;
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir batch_folder;
    static const QString codecs[] = {QStringLiteral("AC3"),  QStringLiteral("AAC"),     QStringLiteral("E-AC3"),
                                     QStringLiteral("DTS"),  QStringLiteral("Opus"),    QStringLiteral("MP3"),
                                     QStringLiteral("FLAC"), QStringLiteral("ALAC"),    QStringLiteral("FDK-AAC"),
                                     QStringLiteral("QAAC"), QStringLiteral("Set Codec")};
    static const QString segments[] = {
        QStringLiteral("-c:a ac3 -b:a 224k "),
        QStringLiteral("-c:a libopus  -b:a 160k   -metadata:s:a:0 title=\"A  \"\"B\"\"\" "),
        QStringLiteral("-ac 2 -f caf - | \"/opt/fdkaac\" -p2 --title \"x | y\" - -o "),
    };
    FuzzedDataProvider provider(data, size);
    MediaReport report;
    report.readable = true;
    report.audio_count = provider.ConsumeIntegralInRange(0, 3);
    report.video_count = provider.ConsumeIntegralInRange(0, 1);
    for (int i = 0; i < *report.audio_count; ++i) {
        AudioTrackReport track;
        track.language = field(QString::fromStdString(provider.ConsumeRandomLengthString(8)),
                               QString::fromStdString(provider.ConsumeRandomLengthString(8)));
        track.delay = field(QString::fromStdString(provider.ConsumeRandomLengthString(12)));
        track.channels = field(QString::fromStdString(provider.ConsumeRandomLengthString(4)));
        track.duration = field(QString::fromStdString(provider.ConsumeRandomLengthString(24)));
        report.audio << track;
    }

    BatchJobInput input;
    input.codec = codecs[provider.ConsumeIntegralInRange<size_t>(0, std::size(codecs) - 1)];
    input.ffmpeg = QStringLiteral("\"/opt/ffmpeg\"");
    const bool own_folder = provider.ConsumeBool();
    input.batch_path = own_folder ? batch_folder.path() : kFileInputDirectory;
    // Track numbers as the track table writes them: digits, possibly far too many.
    QString number = QString::fromStdString(provider.ConsumeRandomLengthString(16));
    number.removeIf([](QChar c) { return !c.isDigit() || c.unicode() > 0x7F; });
    input.track_label = QStringLiteral("Track #") + number + QStringLiteral("  |  AC3");
    input.track_fragment = QStringLiteral(" -map 0:a:") +
                           (provider.ConsumeBool() ? number : QString::number(provider.ConsumeIntegral<int>())) +
                           QLatin1Char(' ');
    input.batch_command = segments[provider.ConsumeIntegralInRange<size_t>(0, std::size(segments) - 1)];
    const QString name = file_name_from(provider.ConsumeRemainingBytesAsString());
    input.input_path = QStringLiteral("/in/") + name;

    const BatchJob job = build_batch_job(input, report);
    const QString folder = own_folder ? batch_folder.path() + QLatin1Char('/') : QStringLiteral("/in/");
    FUZZ_CHECK(job.output_path.startsWith(folder));
    const QString output_name = job.output_path.mid(folder.size());
    FUZZ_CHECK(!output_name.isEmpty() && !output_name.contains(QLatin1Char('/')));
    if (QFile::encodeName(name).size() <= 255) {
        FUZZ_CHECK(QFile::encodeName(output_name).size() <= 255);
    }

    const ParsedCommand parsed = parse_command(job.command);
    FUZZ_CHECK(parsed.ok());
    const QStringList& first = parsed.stages.first().arguments;
    const qsizetype at = first.indexOf(QStringLiteral("-i"));
    FUZZ_CHECK(at >= 0 && at + 1 < first.size() && first[at + 1] == input.input_path);
    const QStringList& last = parsed.stages.last().arguments;
    FUZZ_CHECK(last.contains(job.output_path));

    // The single-job naming steps on the same name.
    const QString suffix = auto_save_suffix(input.codec);
    const QString proposed = replace_last_suffix(name, suffix.isEmpty() ? QStringLiteral(".x") : suffix);
    const QString tag = output_name_tag(report.total_streams(), 1, language_element(report.audio.value(0)),
                                        delay_element(report.audio.value(0), input.input_path),
                                        channel_element(report.audio.value(0)));
    const QString tagged = tag_output(QStringLiteral("/out/") + proposed, tag);
    FUZZ_CHECK(tagged.startsWith(QStringLiteral("/out/")));
    save_name_without_suffix(tagged);
    return 0;
}
