// The pieces of sonabrel-cli that need no FFmpeg: the shell quoting of a plan's commands, the codec
// settings a batch takes from profiles.ini and --set, the Track choices, the bar of a running job,
// the help texts.
#include "cli/cli_help.h"
#include "cli/codec_setup.h"
#include "cli/run_presenter.h"
#include "cli/shell_quote.h"
#include "core/app/workspace_start.h"
#include "core/codecs/settings_state.h"
#include "core/settings/settings_service.h"
#include "core_application.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>

using namespace sonabrel;
using namespace sonabrel::cli;

namespace {

// What /bin/sh makes of a quoted word: the text it hands to the program.
QString through_shell(const QString& quoted) {
    QProcess shell;
    shell.start("/bin/sh", {"-c", "printf '%s' " + quoted});
    shell.waitForFinished(10000);
    return QString::fromUtf8(shell.readAllStandardOutput());
}

TEST(ShellWord, EveryTextComesBackFromAPosixShellUnchanged) {
    test::ensure_core_application();
    const QStringList texts{
        "plain-name_1.0",
        "two  blanks",
        "film.[Audio#1][eng][delay 0ms][chnl 6].ac3",
        "it's",
        "''",
        "\"double\" \\back\\slash $HOME `date` $(id) ; & | < > * ? ~ ! # { }",
        "Codec: AC3  >>>>  \"a.mkv\"  >>>>  Command: \"\"/usr/bin/ffmpeg\" -y -i \"a.mkv\" \"b'c.ac3\"",
        "tab\there",
        "ünïcödé 音楽",
        "-starts-with-a-dash",
    };
    for (const QString& text : texts) {
        EXPECT_EQ(through_shell(shell_word(text)), text) << shell_word(text).toStdString();
    }
    EXPECT_EQ(shell_word("plain-name_1.0"), "plain-name_1.0");
    EXPECT_EQ(shell_word("it's"), "'it'\\''s'");
    EXPECT_EQ(shell_word(""), "''");
    EXPECT_EQ(shell_line({"sonabrel-cli", "run-job", "a b"}), "sonabrel-cli run-job 'a b'");
}

// The program's home in a temporary folder, its INI files completed.
struct Home {
    QTemporaryDir dir;
    Workspace workspace{dir.path()};
    std::unique_ptr<SettingsService> settings;

    Home() {
        test::ensure_core_application();
        prepare_workspace(workspace);
        settings = std::make_unique<SettingsService>(workspace);
    }
};

JobOptions options(const QString& codec, const QList<QPair<QString, QString>>& settings, int track = 1) {
    JobOptions job;
    job.codec = codec;
    job.settings = settings;
    job.track = track;
    return job;
}

const TrackTable kTwoTracks{{"Track #1", " -map 0:a:0 "}, {"Track #2", " -map 0:a:1 "}};

struct SetCase {
    QString codec;
    QList<QPair<QString, QString>> settings;
    QString in_command;  // what the batch command holds, or
    QString error;       // the start of the refusal
};

class CodecSetup : public ::testing::TestWithParam<SetCase> {};

TEST_P(CodecSetup, SetValuesTakeThePlaceOfTheSavedOnesOrAreRefusedByName) {
    const SetCase& c = GetParam();
    Home home;
    JobDraft draft;
    const QString error = set_up_batch(draft, options(c.codec, c.settings), kTwoTracks, *home.settings);
    if (!c.error.isEmpty()) {
        EXPECT_TRUE(error.startsWith(c.error)) << error.toStdString();
        return;
    }
    ASSERT_EQ(error, QString());
    EXPECT_EQ(draft.batch_mode, BatchMode::Batch);
    EXPECT_TRUE(draft.commands.batch_command.contains(c.in_command))
        << draft.commands.batch_command.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CodecSetup,
    ::testing::Values(
        SetCase{"AC3", {}, "-c:a ac3 -b:a 224k ", {}},
        SetCase{"AC3", {{"ac3_bitrate", "640k"}}, "-c:a ac3 -b:a 640k ", {}},
        SetCase{"AC3", {{"ac3_bitrate", "640k"}, {"ac3_channel", "2 (Stereo)"}}, "-b:a 640k -ac 2 ", {}},
        SetCase{"FLAC", {{"custom_command_line", "-af arealtime"}}, "-af arealtime ", {}},
        SetCase{"MP3", {{"mp3_vbr", "off"}, {"acodec_bitrate_cbr_abr", "320k"}}, "-b:a 320k ", {}},
        SetCase{"AC3",
                {{"ac3_bitrate", "641k"}},
                {},
                "--set ac3_bitrate: \"641k\" is not a value AC3 takes (one of: 64k | 128k"},
        SetCase{"AC3", {{"bitrate", "640k"}}, {}, "--set: AC3 has no setting \"bitrate\""},
        SetCase{"AC3", {{"tempo", "1.5"}}, {}, "--set tempo: the AC3 window does not read this key"},
        SetCase{
            "MP3",
            {{"mp3_vbr", "off"}, {"acodec_bitrate_cbr_abr", "999k"}},
            {},
            "--set acodec_bitrate_cbr_abr: \"999k\" is not a value MP3 takes here (it would use \"192k\")"}));

TEST(CodecSetup, TheChosenTrackGivesTheStreamMap) {
    Home home;
    JobDraft draft;
    ASSERT_EQ(set_up_batch(draft, options("Opus", {}, 2), kTwoTracks, *home.settings), QString());
    EXPECT_EQ(draft.settings.value(kTrackVariable), "Track #2");
    EXPECT_EQ(draft.settings.track_fragment(), " -map 0:a:1 ");
}

TEST(BatchTracks, TheSurveyIsExtendedToTheTrackAsked) {
    MediaReport one_track;
    one_track.readable = true;
    one_track.audio_count = 1;
    one_track.audio = {AudioTrackReport{}};
    const TrackTable tracks = batch_tracks({one_track, one_track}, 3);
    ASSERT_EQ(tracks.size(), 3);
    EXPECT_TRUE(tracks.at(0).label.startsWith("Track #1"));
    EXPECT_EQ(tracks.at(2).label, "Track #3");
    EXPECT_EQ(tracks.at(2).fragment, " -map 0:a:2 ");
}

TEST(JobBar, KeepsItsColumnsAndFitsTheTerminal) {
    JobBar film;
    film.has_duration = true;
    film.percent = 50.0;
    film.speed = 12.0;
    film.left_ms = 5000;
    film.name = "film.mkv";
    EXPECT_EQ(job_bar_line(film, 120), "  50% [##########----------]     12x  0:05 left    film.mkv");
    // Before FFmpeg's first figures, and past the end: the columns stay where they are.
    JobBar early = film;
    early.percent = 101.2;
    early.speed.reset();
    early.left_ms.reset();
    EXPECT_EQ(job_bar_line(early, 120), " 101% [####################]" + QString(23, ' ') + "film.mkv");
    // Without a duration: how far FFmpeg is, in place of the time left.
    JobBar stream = film;
    stream.has_duration = false;
    stream.speed = 3.0;
    stream.progress_ms = 62000;
    EXPECT_EQ(job_bar_line(stream, 120), "      [????????????????????]      3x  at 1:02      film.mkv");
    // A long name gives up its middle, never the figures, and the line leaves the last column free.
    JobBar named = film;
    named.name = "track 1 of the album with a rather long name.wav";
    const QString cut = job_bar_line(named, 70);
    EXPECT_EQ(cut.size(), 69);
    EXPECT_EQ(cut, QString("  50% [##########----------]     12x  0:05 left    track 1 o") + QChar(0x2026) +
                       "name.wav");
    // A terminal too narrow for the figures and a useful part of the name: the line is cut.
    EXPECT_EQ(job_bar_line(named, 30), QString("  50% [##########----------]") + QChar(0x2026));
}

TEST(Help, EachCommandsTextNamesItsUsageAndFitsAnEightyColumnTerminal) {
    const QList<QPair<Command, QString>> commands{
        {Command::None, "COMMAND"},           {Command::Probe, "probe"},
        {Command::Convert, "convert"},        {Command::QueueList, "queue list"},
        {Command::QueueAdd, "queue add"},     {Command::QueueRun, "queue run"},
        {Command::QueueClear, "queue clear"}, {Command::Plan, "plan"},
        {Command::RunJob, "run-job"}};
    for (const auto& [command, name] : commands) {
        const QString text = help_text(command);
        EXPECT_TRUE(text.startsWith("Usage: sonabrel-cli " + name + " ") ||
                    text.startsWith("Usage: sonabrel-cli " + name + "\n"))
            << text.toStdString();
        // Each command's text ends with the options every command takes.
        EXPECT_TRUE(command == Command::None || text.endsWith("show this help\n")) << name.toStdString();
        for (const QString& line : text.split('\n')) {
            EXPECT_LE(line.size(), 79) << line.toStdString();
        }
    }
}

}  // namespace
