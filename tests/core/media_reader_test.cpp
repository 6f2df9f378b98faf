#include "core/source/media_reader.h"
#include "core/source/mediainfo_reading.h"
#include "core/process/process_tree.h"
#include "core/source/mediainfo_probe.h"
#include "core/source/plain_report.h"
#include "core/source/report_json.h"
#include "counting_probe.h"
#include "process_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

using namespace sonabrel;
using namespace sonabrel::test;

namespace {

MediaReport full_report() {
    MediaReport report;
    report.readable = true;
    report.audio_count = 2;
    report.video_count = 1;
    report.menu_count = 0;
    AudioTrackReport track;
    track.format = {QStringLiteral("AC-3"), {QStringLiteral("AC-3"), QStringLiteral("Dolby \"Digital\"")}};
    track.duration = {QStringLiteral("1024.000"), {QStringLiteral("1 s 24 ms")}};
    track.language = {QStringLiteral("fr"), {QStringLiteral("French"), QString(), QStringLiteral("fr")}};
    track.title = {QStringLiteral("Commentaire\n«ñ» 🎵"), {}};
    report.audio = {track, AudioTrackReport{}};
    return report;
}

void expect_same(const MediaReport& a, const MediaReport& b) {
    EXPECT_EQ(a.readable, b.readable);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.audio_count, b.audio_count);
    EXPECT_EQ(a.video_count, b.video_count);
    EXPECT_EQ(a.subtitle_count, b.subtitle_count);
    EXPECT_EQ(a.menu_count, b.menu_count);
    ASSERT_EQ(a.audio.size(), b.audio.size());
    for (qsizetype i = 0; i < a.audio.size(); ++i) {
        for (auto member :
             {&AudioTrackReport::format, &AudioTrackReport::duration, &AudioTrackReport::language,
              &AudioTrackReport::title, &AudioTrackReport::channels, &AudioTrackReport::forced}) {
            EXPECT_EQ((a.audio[i].*member).value, (b.audio[i].*member).value);
            EXPECT_EQ((a.audio[i].*member).texts, (b.audio[i].*member).texts);
        }
    }
}

// Sets (or, with nullptr, removes) an environment variable for the scope, then restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name(name), had(qEnvironmentVariableIsSet(name)) {
        saved = qgetenv(name);
        value == nullptr ? qunsetenv(name) : qputenv(name, QByteArray(value));
    }
    ~ScopedEnvironment() { had ? qputenv(name, saved) : qunsetenv(name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name;
    bool had;
    QByteArray saved;
};

class MediaReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_core_application();
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST(ReportJson, ReportsComeBackWholeAndGarbageIsRefused) {
    const MediaReport report = full_report();
    const std::optional<MediaReport> back = report_from_json(report_to_json(report));
    ASSERT_TRUE(back.has_value());
    expect_same(report, *back);

    MediaReport refused;
    refused.error = QStringLiteral("It is a folder");
    expect_same(refused, report_from_json(report_to_json(refused)).value());

    for (const char* garbage :
         {"", "null", "[]", "{\"readable\":true}", "{\"readable\":1,\"error\":\"\",\"audio\":[]}",
          "{\"readable\":true,\"error\":\"\",\"audio\":[3]}",
          "{\"readable\":true,\"error\":\"\",\"audio\":[{\"format\":{\"value\":1,\"texts\":[]}}]}"}) {
        EXPECT_FALSE(report_from_json(garbage).has_value()) << garbage;
    }
}

// The media reader prints its reports itself (it is built without Qt): every character comes back,
// and a report stays on one line for the staying form.
TEST(ReportJson, ThePlainWriterKeepsEveryCharacterOnOneLine) {
    PlainReport plain;
    plain.readable = true;
    plain.counts = {3, 1, std::nullopt, 0};
    plain.audio.resize(2);
    const std::string odd =
        "tab\there \\ \"quoted\" \x01\x1f\x7f line\nbreak\r\u2028 \xc3\xa9\xf0\x9f\x8e\xb5 </script>";
    plain.audio[0][13] = {odd, {odd, "", "second"}};
    plain.audio[1][1] = {"FLAC", {}};
    const std::string json = plain_report_json(plain);
    EXPECT_EQ(json.find('\n'), std::string::npos);
    const std::optional<MediaReport> back = report_from_json(QByteArray::fromStdString(json));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->audio_count, 3);
    EXPECT_EQ(back->subtitle_count, std::nullopt);
    EXPECT_EQ(back->menu_count, 0);
    ASSERT_EQ(back->audio.size(), 2);
    EXPECT_EQ(back->audio[0].title.value, QString::fromStdString(odd));
    EXPECT_EQ(back->audio[0].title.texts, QStringList({QString::fromStdString(odd), "", "second"}));
    EXPECT_EQ(back->audio[1].format.value, QStringLiteral("FLAC"));
    EXPECT_FALSE(back->audio[1].title.reported());
    expect_same(from_plain(plain), *back);
}

TEST_F(MediaReaderTest, OneParsePerFileWhileItIsUnchanged) {
    const QString tone = make_media(dir.path(), QStringLiteral("tone.wav"), lavfi_sine(1.0));
    ASSERT_FALSE(tone.isEmpty());
    CountingProbe parser;
    MediaReader reader(parser, QString(), 20000);
    int started = 0;
    int finished = 0;
    QObject::connect(&reader, &MediaReader::reading_started, [&] { ++started; });
    QObject::connect(&reader, &MediaReader::reading_finished, [&] { ++finished; });

    const MediaReport first = reader.probe(tone);
    ASSERT_TRUE(first.readable);
    ASSERT_EQ(first.audio_count, 1);
    // The same file by another spelling of its path is the same file.
    reader.probe(QDir(dir.path()).filePath(QStringLiteral("./tone.wav")));
    reader.probe(tone);
    EXPECT_EQ(parser.parses, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);

    // A file changed on disk is read again.
    const QString other = make_media(dir.path(), QStringLiteral("tone.wav"), lavfi_sine(2.0));
    ASSERT_EQ(other, tone);
    const MediaReport second = reader.probe(tone);
    EXPECT_EQ(parser.parses, 2);
    EXPECT_NE(second.audio.first().duration.value, first.audio.first().duration.value);

    // A missing file is not kept: it may appear.
    const QString missing = dir.filePath(QStringLiteral("missing.wav"));
    EXPECT_FALSE(reader.probe(missing).readable);
    ASSERT_TRUE(QFile::copy(tone, missing));
    EXPECT_TRUE(reader.probe(missing).readable);
}

TEST_F(MediaReaderTest, HelperGivesTheSameReportAsTheLibrary) {
    const QString tone =
        make_media(dir.path(), QStringLiteral("a \"quoted\" $(name) -x.wav"), lavfi_sine(1.0));
    ASSERT_FALSE(tone.isEmpty());
    CountingProbe parser;
    MediaReader reader(parser, QStringLiteral(SONABREL_PROBE_HELPER), 20000);
    expect_same(reader.probe(tone), MediaInfoProbe().probe(tone));
    EXPECT_EQ(parser.parses, 0);
}

// The library makes a name into bytes by the C library's character type; the reader reads names
// outside ASCII under any locale, in both its forms.
TEST_F(MediaReaderTest, HelperReadsNamesOutsideAsciiUnderTheCLocale) {
    const QString tone = make_media(dir.path(), QStringLiteral("Chanson d'été ☃ 𝄞.wav"), lavfi_sine(1.0));
    ASSERT_FALSE(tone.isEmpty());
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    CountingProbe parser;
    MediaReader single(parser, QStringLiteral(SONABREL_PROBE_HELPER), 20000);
    MediaReader staying(parser, QStringLiteral(SONABREL_PROBE_HELPER), 20000);
    const MediaReport one = single.probe(tone);
    MediaReport each;
    // The staying helper belongs to the thread that reads, and goes with it.
    std::thread([&] { each = staying.probe_here(tone); }).join();
    saved.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", saved);
    EXPECT_TRUE(one.readable) << one.error.toStdString();
    EXPECT_EQ(one.audio_count, 1);
    expect_same(one, each);
    EXPECT_EQ(parser.parses, 0);
}

TEST_F(MediaReaderTest, FileThatKeepsTheParserBusyIsRefusedAtTheLimitAndNothingStaysBehind) {
    const QString fixture = QStringLiteral(SONABREL_FIXTURES_DIR "/slow-probe.mp4");
    ASSERT_TRUE(QFileInfo::exists(fixture))
        << "missing fixture " << fixture.toStdString()
        << ": the file that keeps the media parser busy for the best part of a minute belongs in the shared "
           "fixtures folder beside the repository (or configure SONABREL_FIXTURES_DIR)";
    CountingProbe parser;
    MediaReader reader(parser, QStringLiteral(SONABREL_PROBE_HELPER), 1500);
    QElapsedTimer clock;
    clock.start();
    const MediaReport report = reader.probe(fixture);
    // The parse takes the best part of a minute; the reader gives up long before.
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_FALSE(report.readable);
    EXPECT_EQ(report.error,
              QStringLiteral("Reading the file took longer than 1.5 seconds; it may be damaged"));
    EXPECT_TRUE(process_tree::descendants(process_tree::self()).isEmpty());
    // The refusal is kept for the unchanged file: asking again does not wait again.
    clock.restart();
    EXPECT_EQ(reader.probe(fixture).error, report.error);
    EXPECT_LT(clock.elapsed(), 1000);
}

// An MP4 whose edit list claims 134 million entries, as a fuzzed file did: the parser asks for
// memory for every one of them (more than 4 GB for a 3 kB file). The reader refuses it for that,
// in the single-file form (intake) and the staying form (batch), and the next file still reads.
TEST_F(MediaReaderTest, FileThatAsksForEndlessMemoryIsRefusedAndTheNextFileStillReads) {
    const QString tone = make_media(dir.path(), QStringLiteral("tone.wav"), lavfi_sine(1.0));
    const QString made = make_media(dir.path(), QStringLiteral("edit-list.m4a"),
                                    lavfi_sine(0.2) << QStringLiteral("-c:a") << QStringLiteral("aac"));
    ASSERT_FALSE(tone.isEmpty());
    ASSERT_FALSE(made.isEmpty());
    QFile file(made);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype edit_list = bytes.indexOf("elst");
    ASSERT_GE(edit_list, 0) << "FFmpeg wrote no edit list";
    // After the box type: version and flags (4 bytes), then the entry count (big-endian).
    bytes.replace(edit_list + 8, 4, QByteArray("\x08\x00\x00\x00", 4));
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    // The reader refuses the file at a lower limit as at its own: the parser gets there in a quarter of
    // the time (it fills the memory entry by entry).
    const ScopedEnvironment lower_limit("SONABREL_PROBE_MEMORY_MB", "256");
    const QString refusal =
        QStringLiteral("Reading the file needed more than 256 MB of memory; it may be damaged");
    CountingProbe parser;
    {
        // The limit on time is not what this is about: under load the refusal takes seconds.
        MediaReader reader(parser, QStringLiteral(SONABREL_PROBE_HELPER), 120000);
        const MediaReport report = reader.probe(made);
        EXPECT_FALSE(report.readable);
        EXPECT_EQ(report.error, refusal);
    }
    MediaReader reader(parser, QStringLiteral(SONABREL_PROBE_HELPER), 120000);
    // The staying helper belongs to the thread that reads and goes with it; read on the test's own
    // thread, it would stay for the rest of the run and be taken for a leftover by later suites.
    MediaReport refused_here;
    MediaReport next;
    std::thread([&] {
        refused_here = reader.probe_here(made);
        next = reader.probe_here(tone);
    }).join();
    EXPECT_TRUE(process_tree::descendants(process_tree::self()).isEmpty());
    EXPECT_EQ(refused_here.error, refusal);
    EXPECT_TRUE(next.readable) << next.error.toStdString();
    EXPECT_EQ(next.audio_count, 1);
    EXPECT_EQ(parser.parses, 0);
}

TEST(ProbeMemoryLimit, OnlyALowerLimitFromTheEnvironmentIsTaken) {
    EXPECT_EQ(kProbeMemoryLimitMb, 1024u);
    const std::pair<const char*, std::size_t> cases[] = {
        {"256", 256}, {"1", 1},   {"1023", 1023}, {"1024", 1024},   {"4096", 1024},
        {"0", 1024},  {"", 1024}, {"-5", 1024},   {"256 MB", 1024}, {"lots", 1024}};
    for (const auto& [value, limit] : cases) {
        const ScopedEnvironment asked("SONABREL_PROBE_MEMORY_MB", value);
        EXPECT_EQ(probe_memory_limit_mb(), limit) << value;
    }
    const ScopedEnvironment unset("SONABREL_PROBE_MEMORY_MB", nullptr);
    EXPECT_EQ(probe_memory_limit_mb(), kProbeMemoryLimitMb);
}

TEST_F(MediaReaderTest, MissingHelperIsACleanRefusal) {
    const QString tone = make_media(dir.path(), QStringLiteral("tone.wav"), lavfi_sine(1.0));
    CountingProbe parser;
    MediaReader reader(parser, dir.filePath(QStringLiteral("no-such-helper")), 20000);
    const MediaReport report = reader.probe(tone);
    EXPECT_FALSE(report.readable);
    EXPECT_TRUE(report.error.startsWith("The media reader")) << report.error.toStdString();
}

}  // namespace
