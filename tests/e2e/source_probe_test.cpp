/*
 * Runs the probe, the track labels, the output naming and the input check against small media
 * files made by the real FFmpeg, and compares the results with exact texts. The files are created
 * once before the first test and shared through one global pointer. In a typical test a report
 * from the probe goes into a job draft through the input check, and labels, stream fragments or
 * file names are then read from that draft. Tests that need extra files add them to the shared
 * folder under names of their own, so the common files stay unchanged.
 */
#include "core/commands/command_parser.h"
#include "core/draft/input_intake.h"
#include "core/draft/output_proposal.h"
#include "core/settings/ini_schema.h"
#include "core/source/mediainfo_probe.h"
#include "core/source/name_tags.h"
#include "core/source/output_naming.h"
#include "core/source/stream_blocks.h"
#include "core/source/stream_menu.h"
#include "media_fixtures.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>
#include <functional>
#include <memory>

namespace sonabrel {
namespace {

using test::lavfi_sine;
using test::lavfi_video;
using test::make_media;

// 41 characters: one more than a label shows whole.
const QString kLongTitle = QStringLiteral("Commentaire du réalisateur, version longu");

// Returns a QStringList so that argument groups can be joined with + to the lists from lavfi_sine
// and lavfi_video.
QStringList args(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* item : list) {
        result << QString::fromUtf8(item);
    }
    return result;
}

// Media made once for the whole suite with the real FFmpeg.
struct Fixtures {
    // Deletes the folder and its files when the struct is destroyed, so the paths below are valid
    // just as long as this object lives.
    QTemporaryDir dir;
    QString stereo_mp4;   // one stereo AAC track
    QString film_mkv;     // video, AAC French (long title), AC-3 English 5.1; no delays
    QString movie_flac;   // audio only
    QString delayed_mp4;  // video and AAC: the encoder's priming shows as Source_Delay -21
    // Same bytes as delayed_mp4 in the same folder. The names differ only in the case of the
    // suffix, so the file system must tell case apart.
    QString delayed_upper_mp4;
    QString twelve_mka;  // twelve audio tracks
    QString odd_name;    // film_mkv under a name full of shell characters
};

// Global because GoogleTest builds a new SourceE2e object for each test, while these files must
// outlive them all. Null outside the span from SetUpTestSuite to TearDownTestSuite.
Fixtures* fixtures = nullptr;

class SourceE2e : public ::testing::Test {
protected:
    // Order matters: the two elementary streams must exist before film.mkv is muxed from them, and
    // a file must be made before it is copied. Failures are not reported here but show up as empty
    // paths in SetUp.
    static void SetUpTestSuite() {
        fixtures = new Fixtures;
        Fixtures& f = *fixtures;
        const QString folder = f.dir.path();
        f.stereo_mp4 = make_media(folder, QStringLiteral("stereo.mp4"),
                                  lavfi_sine(1.0) + args({"-ac", "2", "-c:a", "aac"}));
        // Elementary streams copied into the MKV keep their start at 0, so no track has a delay.
        const QString ac3 =
            make_media(folder, QStringLiteral("six.ac3"), lavfi_sine(1.0) + args({"-ac", "6"}));
        const QString aac =
            make_media(folder, QStringLiteral("two.aac"), lavfi_sine(1.0) + args({"-ac", "2"}));
        // The generated video is input 0, the AAC file input 1 and the AC-3 file input 2. The
        // order of the maps makes AAC audio track 0 and AC-3 audio track 1, which the metadata
        // options and the tests count on. The title needs a list of its own because args takes
        // plain C strings.
        f.film_mkv = make_media(
            folder, QStringLiteral("film.mkv"),
            lavfi_video(1.0) + QStringList{QStringLiteral("-i"), aac, QStringLiteral("-i"), ac3} +
                args({"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4", "-c:a", "copy",
                      "-metadata:s:a:0", "language=fre", "-metadata:s:a:1", "language=eng"}) +
                QStringList{QStringLiteral("-metadata:s:a:0"), QStringLiteral("title=") + kLongTitle});
        f.movie_flac = make_media(folder, QStringLiteral("movie.flac"), lavfi_sine(1.0));
        f.delayed_mp4 =
            make_media(folder, QStringLiteral("delayed.mp4"),
                       lavfi_video(1.0) + lavfi_sine(1.0) +
                           args({"-map", "0:v", "-map", "1:a", "-c:v", "mpeg4", "-c:a", "aac", "-ac", "2"}));
        f.delayed_upper_mp4 = QDir(folder).filePath(QStringLiteral("delayed.MP4"));
        QFile::copy(f.delayed_mp4, f.delayed_upper_mp4);
        QStringList twelve = lavfi_sine(1.0);
        // The single sine stream is mapped twelve times, which gives twelve output tracks, 0:a:0
        // to 0:a:11, from one input.
        for (int track = 0; track < 12; ++track) {
            twelve << QStringLiteral("-map") << QStringLiteral("0:a");
        }
        f.twelve_mka = make_media(folder, QStringLiteral("twelve.mka"), twelve + args({"-c:a", "flac"}));
        // The double blank, $HOME and the backquotes would come out changed if the path ever went
        // through a shell unquoted.
        f.odd_name = QDir(folder).filePath(QStringLiteral("a  b $HOME `id` ;& \"x\" é ü ß.mkv"));
        QFile::copy(f.film_mkv, f.odd_name);
    }

    static void TearDownTestSuite() {
        delete fixtures;
        fixtures = nullptr;
    }

    void SetUp() override {
        for (const QString& file : {fixtures->stereo_mp4, fixtures->film_mkv, fixtures->movie_flac,
                                    fixtures->delayed_mp4, fixtures->twelve_mka}) {
            // A fatal failure in SetUp keeps the test body from running, so the tests can use
            // these paths without checking them again.
            ASSERT_FALSE(file.isEmpty()) << "FFmpeg could not make a fixture";
        }
    }

    // The road of a single job up to the tagged name: input check, codec pick, Apply.
    QString tagged_name(const QString& input, const QString& codec, int track_index) {
        JobDraft state;
        // EXPECT rather than ASSERT, because the fatal macros return without a value and so do not
        // compile in a function that returns a QString.
        EXPECT_TRUE(file_input_check(state, input, probe.probe(input)).accepted());
        state.encoder = codec;
        encoder_changed(state, probe.probe(input), kFileInputDirectory);
        // At this point the proposed name still holds the _new_ part. It is gone from the final
        // names the tests expect, so the next call has to put the tags in its place.
        EXPECT_TRUE(state.file_output.contains(QStringLiteral("._new_.")));
        // read_name_elements counts tracks from 0, while update_video_output gets the number
        // counted from 1: for the last of twelve tracks the two calls receive 11 and 12.
        EXPECT_TRUE(update_video_output(state, kFileInputDirectory, track_index + 1,
                                        read_name_elements(probe.probe(input), track_index, input)));
        EXPECT_EQ(QFileInfo(state.file_output).absolutePath(), QFileInfo(input).absolutePath());
        return QFileInfo(state.file_output).fileName();
    }

    // New for each test, but shared by all calls within one, including those from several threads.
    MediaInfoProbe probe;
};

TEST_F(SourceE2e, StereoMp4HasOneTrackMappedToTheFirstStream) {
    const MediaReport report = probe.probe(fixtures->stereo_mp4);
    ASSERT_TRUE(report.readable);
    EXPECT_EQ(report.audio_count, 1);
    EXPECT_EQ(report.total_streams(), 1);
    JobDraft state;
    // Set by hand because this test skips file_input_check, which fills in the count in the
    // twelve-track test.
    state.track_count = 1;
    track_counter(state, report);
    ASSERT_EQ(state.acodec_stream_track_counter.size(), 1);
    const TrackEntry& entry = state.acodec_stream_track_counter.first();
    // Start, middle and end are checked separately. That leaves open the bit rate fields between
    // channels and sampling rate, which depend on the encoder.
    EXPECT_TRUE(entry.label.startsWith(QStringLiteral("Track #1  |  AAC - (aac)  |  Chnl: 2  |  ")))
        << entry.label.toStdString();
    EXPECT_TRUE(entry.label.contains(QStringLiteral("  |  48.0 kHz  |  "))) << entry.label.toStdString();
    EXPECT_TRUE(entry.label.endsWith(QLatin1Char('|')));
    // The label counts tracks from 1 and the fragment counts streams from 0. The blanks at both
    // ends are part of the fragment.
    EXPECT_EQ(entry.fragment, QStringLiteral(" -map 0:a:0 "));
}

TEST_F(SourceE2e, FilmLabelsShowFormatChannelsLanguageAndTheCutTitle) {
    const MediaReport report = probe.probe(fixtures->film_mkv);
    EXPECT_EQ(report.total_streams(), 3);
    const QStringList bodies = stream_menu(report);
    // The video stream counts in total_streams but gets no menu entry, so three streams give two
    // bodies.
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_TRUE(bodies[0].startsWith(QStringLiteral("AAC - (aac)  |  Chnl: 2  |  ")))
        << bodies[0].toStdString();
    // The menu keeps the first 20 characters of the title, up to "réali", and adds three dots. The
    // stream blocks cut the same title later, after 40.
    EXPECT_TRUE(bodies[0].contains(QStringLiteral("  |  French  |  Commentaire du réali...  |")))
        << bodies[0].toStdString();
    EXPECT_TRUE(
        bodies[1].startsWith(QStringLiteral("Dolby Digital - (ac-3)  |  Chnl: 5.1  |  CBR  |  448 kb/s  |  "
                                            "48.0 kHz  |  ")))
        << bodies[1].toStdString();
    EXPECT_TRUE(bodies[1].contains(QStringLiteral("  |  English  |  "))) << bodies[1].toStdString();
    EXPECT_FALSE(bodies[1].contains(QStringLiteral("ms  |  1 s"))) << "no delay element for a delay of 0";
}

TEST_F(SourceE2e, OutputNamesCarryTheTrackTags) {
    EXPECT_EQ(tagged_name(fixtures->film_mkv, QStringLiteral("AC3"), 1),
              QStringLiteral("film.[Audio#2][eng][delay 0ms][chnl 6].ac3"));
    // The file was tagged "fre", but the name carries the other three-letter code for French,
    // "fra".
    EXPECT_EQ(tagged_name(fixtures->film_mkv, QStringLiteral("AAC"), 0),
              QStringLiteral("film.[Audio#1][fra][delay 0ms][chnl 2].mp4"));
    // For this FLAC input the name gets the track number alone, without language, delay or
    // channels.
    EXPECT_EQ(tagged_name(fixtures->movie_flac, QStringLiteral("MP3"), 0),
              QStringLiteral("movie.[Audio#1].mp3"));
    // No language was set for these tracks, which gives "und", and the sine is mono, which gives
    // one channel.
    EXPECT_EQ(tagged_name(fixtures->twelve_mka, QStringLiteral("FLAC"), 11),
              QStringLiteral("twelve.[Audio#12][und][delay 0ms][chnl 1].flac"));
}

TEST_F(SourceE2e, Mp4TakesTheSourceDelayButNotWhenItsSuffixIsUpperCase) {
    const MediaReport report = probe.probe(fixtures->delayed_mp4);
    ASSERT_EQ(report.audio.size(), 1);
    // One AAC frame of 1024 samples at 48 kHz lasts 21.3 ms, which fits the -21 seen here.
    EXPECT_EQ(report.audio[0].source_delay.value, QStringLiteral("-21"));
    EXPECT_EQ(delay_element(report.audio[0], fixtures->delayed_mp4), QStringLiteral("[delay -21ms]"));
    EXPECT_TRUE(tagged_name(fixtures->delayed_mp4, QStringLiteral("E-AC3"), 0)
                    .endsWith(QStringLiteral("[delay -21ms][chnl 2].eac3")));
    // The content is identical to the file above, so the different delay comes from the path
    // alone: the suffix is compared with its case.
    EXPECT_TRUE(tagged_name(fixtures->delayed_upper_mp4, QStringLiteral("E-AC3"), 0)
                    .endsWith(QStringLiteral("[delay 0ms][chnl 2].eac3")));
}

TEST_F(SourceE2e, TwelveTracksRoundTripTheirIndices) {
    JobDraft state;
    // This call sets track_count, so it has to come before track_counter.
    ASSERT_TRUE(file_input_check(state, fixtures->twelve_mka, probe.probe(fixtures->twelve_mka)).accepted());
    EXPECT_EQ(state.track_count, 12);
    track_counter(state, probe.probe(fixtures->twelve_mka));
    ASSERT_EQ(state.acodec_stream_track_counter.size(), 12);
    for (int index = 0; index < 12; ++index) {
        const TrackEntry& entry = state.acodec_stream_track_counter[index];
        // Two-digit numbers are the reason for twelve tracks. A parser that stopped after one
        // digit would read "Track #12" as track 1, index 0, and "0:a:11" as index 1.
        EXPECT_EQ(track_index_from_label(entry.label), index);
        EXPECT_EQ(track_index_from_fragment(entry.fragment), index);
    }
    EXPECT_TRUE(state.acodec_stream_track_counter[11].label.startsWith(
        QStringLiteral("Track #12  |  FLAC - (flac)")));
    EXPECT_EQ(state.acodec_stream_track_counter[11].fragment, QStringLiteral(" -map 0:a:11 "));
}

TEST_F(SourceE2e, StreamBlocksOfTheRealFilm) {
    const QString text = stream_blocks_text(probe.probe(fixtures->film_mkv));
    const QString rule(80, QLatin1Char('#'));
    // QString::count includes overlapping matches, so a line of 81 signs would count twice. The 4
    // therefore checks the width of the rules as well as their number.
    EXPECT_EQ(text.count(rule), 4);
    EXPECT_TRUE(text.startsWith(rule + QStringLiteral("\nTrack#                        : 1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Title                         : ") + kLongTitle.left(40) +
                              QStringLiteral("...\n")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("Track#                        : 2\n"
                                     "Codec                         : Dolby Digital - (ac-3)\n"
                                     "Channels                      : 5.1 - L R C LFE Ls Rs\n"
                                     "Bit rate mode                 : CBR / Constant\n")))
        << text.toStdString();
    // Both tracks start at 0, and a delay of 0 must leave the line out instead of printing a zero.
    EXPECT_FALSE(text.contains(QStringLiteral("Delay")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Forced                        : No\n") + rule +
                              QStringLiteral("\n\n")));
}

TEST_F(SourceE2e, NameWithBlanksQuotesAndShellCharactersIsReadLikeAnyOther) {
    ASSERT_TRUE(QFileInfo::exists(fixtures->odd_name));
    const MediaReport report = probe.probe(fixtures->odd_name);
    EXPECT_EQ(stream_menu(report), stream_menu(probe.probe(fixtures->film_mkv)));
    JobDraft state;
    ASSERT_TRUE(file_input_check(state, fixtures->odd_name, report).accepted());
    // The inner double quotes are doubled so that the command keeps the name as one argument.
    EXPECT_EQ(state.file_input_quoted, QLatin1Char('"') + QString(fixtures->odd_name).replace("\"", "\"\"") +
                                           QLatin1Char('"'));
    // The command opens with an extra quote before ffmpeg. The parser must cope with it and also
    // turn the doubled quotes back, so that ""x"" in the command is "x" in the argument again.
    EXPECT_EQ(parse_command(QStringLiteral("\"ffmpeg -i ") + state.file_input_quoted).stages.first().arguments.last(),
              fixtures->odd_name);
    EXPECT_EQ(tagged_name(fixtures->odd_name, QStringLiteral("AC3"), 1),
              QStringLiteral("a  b $HOME `id` ;& \"x\" é ü ß.[Audio#2][eng][delay 0ms][chnl 6].ac3"));
}

// Batch work probes many files on the thread pool at once; each report must match a lone probe.
TEST_F(SourceE2e, ProbesOnSeveralThreadsGiveTheSameReports) {
    QStringList files;
    // Repeating the list gives 16 jobs, so several threads can be reading the same file at the
    // same moment.
    for (int round = 0; round < 4; ++round) {
        files << fixtures->film_mkv << fixtures->twelve_mka << fixtures->odd_name << fixtures->stereo_mp4;
    }
    const std::function<QString(const QString&)> describe = [this](const QString& path) {
        return stream_blocks_text(probe.probe(path)) + stream_menu(probe.probe(path)).join(QLatin1Char('\n'));
    };
    // Waits for all jobs and returns the results in the order of the input, whichever finishes
    // first, so the indices below match.
    const QStringList parallel = QtConcurrent::blockingMapped(files, describe);
    for (int index = 0; index < files.size(); ++index) {
        EXPECT_EQ(parallel[index], describe(files[index]));
    }
}

// Files the intake must refuse without crashing or hanging, and how.
TEST_F(SourceE2e, BadInputsAreRefused) {
    const QDir folder(fixtures->dir.path());
    // The file is closed when the lambda returns, so the bytes are on disk before anything probes
    // them.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString text = write(QStringLiteral("notes.txt"), "just some words\n");
    const QString empty = write(QStringLiteral("empty.mkv"), QByteArray());
    QFile film(fixtures->stereo_mp4);
    ASSERT_TRUE(film.open(QIODevice::ReadOnly));
    // FFmpeg by default writes the index of an MP4 at its end, so the first third has media data
    // but nothing that describes a track.
    const QString truncated = write(QStringLiteral("truncated.mp4"), film.read(film.size() / 3));
    const QString sub_folder = folder.filePath(QStringLiteral("a folder.mkv"));
    folder.mkpath(sub_folder);
    const QString pipe = folder.filePath(QStringLiteral("pipe.mkv"));
    // Nothing ever writes to this pipe. A plain blocking open for reading would wait for a writer,
    // so the pipe has to be refused without one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    struct Case {
        QString path;
        InputVerdict::Kind kind;
    };
    // Regular files that can be read but show no audio give no_audio, even when empty. A folder, a
    // pipe and a missing path give unreadable, whatever their suffix says.
    for (const Case& c :
         {Case{text, InputVerdict::Kind::no_audio}, Case{empty, InputVerdict::Kind::no_audio},
          Case{truncated, InputVerdict::Kind::no_audio}, Case{sub_folder, InputVerdict::Kind::unreadable},
          Case{pipe, InputVerdict::Kind::unreadable},
          Case{folder.filePath(QStringLiteral("missing.mkv")), InputVerdict::Kind::unreadable}}) {
        SCOPED_TRACE(c.path.toStdString());
        QElapsedTimer clock;
        clock.start();
        JobDraft state;
        const InputVerdict verdict = file_input_check(state, c.path, probe.probe(c.path));
        EXPECT_EQ(verdict.kind, c.kind);
        EXPECT_TRUE(verdict.message.startsWith(QLatin1Char('"') + c.path + QStringLiteral("\":\n\n")));
        // A refused path must not stay behind in the draft.
        EXPECT_EQ(state.file_input, QString());
        EXPECT_LT(clock.elapsed(), 10000);
    }
}

// Root reads any file, so as root the test drops the capabilities that let it do so (for this
// thread only) while it probes a file without read permission.
class WithoutReadOverride {
public:
    WithoutReadOverride() {
        // For other users the file permissions already apply, so there is nothing to drop or to
        // restore.
        if (::geteuid() != 0) {
            active = true;
            return;
        }
        if (syscall(SYS_capget, &header, saved) != 0) {
            return;
        }
        __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
        // Both capabilities have numbers below 32, so their bits are in the first of the two
        // structs. Clearing just the effective set leaves them permitted, and that is what lets
        // the destructor raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        dropped = active = syscall(SYS_capset, &header, reduced) == 0;
    }
    // Also runs when a test leaves the block early through GTEST_SKIP, so later tests on this
    // thread get their capabilities back.
    ~WithoutReadOverride() {
        if (dropped) {
            syscall(SYS_capset, &header, saved);
        }
    }
    // True when the thread is bound by file permissions as far as this class can arrange it. False
    // means a capability call failed and the test cannot rely on it.
    bool active = false;

private:
    // Process id 0 stands for the calling thread. Version 3 of the interface passes 64 capability
    // bits in two structs, hence the arrays of two.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2] = {};
    bool dropped = false;
};

TEST_F(SourceE2e, FileWithoutReadPermissionIsReportedAsUnreadable) {
    const QString locked = QDir(fixtures->dir.path()).filePath(QStringLiteral("locked.mkv"));
    // A copy of its own, because taking the permissions from film_mkv would break the other tests.
    ASSERT_TRUE(QFile::copy(fixtures->film_mkv, locked));
    // An empty set means mode 000. The temporary folder can still be removed later, since deleting
    // a file depends on the permissions of its folder.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    MediaReport report;
    {
        WithoutReadOverride guard;
        if (!guard.active) {
            GTEST_SKIP() << "running as root without the right to drop CAP_DAC_OVERRIDE";
        }
        // Tries a real open, because dropping the capabilities may not be enough in some
        // environments and the probe would then succeed.
        QFile probe_open(locked);
        if (probe_open.open(QIODevice::ReadOnly)) {
            GTEST_SKIP() << "this process can read a file of mode 000 (root with file capabilities kept)";
        }
        // The probe has to run on this thread and inside the block, as the capabilities are
        // dropped just here.
        report = probe.probe(locked);
    }
    EXPECT_FALSE(report.readable);
    EXPECT_EQ(report.error, QStringLiteral("Permission denied"));
    JobDraft state;
    // As root the capabilities are back by now and the file could be read again, so the refusal
    // must come from the stored report and not from a new attempt.
    const InputVerdict verdict = file_input_check(state, locked, report);
    EXPECT_EQ(verdict.kind, InputVerdict::Kind::unreadable);
    EXPECT_EQ(verdict.message,
              QLatin1Char('"') + locked + QStringLiteral("\":\n\nCould not be read: Permission denied"));
}

}  // namespace
}  // namespace sonabrel
