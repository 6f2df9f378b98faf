// Every media report equals MediaInfo's own reading of the same file: files written by different
// muxers and encoders (FFmpeg, mkvmerge, GStreamer's mp4mux, lame, flac, opusenc, oggenc, sox) are
// read by the program's probe (in this process, through the media reader's single-file and staying
// forms) and compared with the library opening the file by name and with the mediainfo tool's JSON;
// then the name tags, label bodies and batch survey made of them are checked against what the tool's
// fields give.
#include "core/batch/batch_jobs.h"
#include "core/batch/batch_loader.h"
#include "core/batch/track_survey.h"
#include "core/source/media_reader.h"
#include "core/source/mediainfo_probe.h"
#include "core/source/name_tags.h"
#include "core/source/stream_menu.h"
#include "media_fixtures.h"

#include <MediaInfo/MediaInfo.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <ostream>
#include <thread>

namespace sonabrel {
namespace {

using test::find_on_path;

// The first eight make the test files; mediainfo gives the reading they are compared with.
const QStringList kTools = {"ffmpeg", "mkvmerge", "gst-launch-1.0", "lame", "flac", "opusenc",
                            "oggenc", "sox",      "mediainfo"};

// Looks for every tool before answering, so one message names all that are absent: without lame
// and sox it begins "needs lame, sox on the search path". An empty string means that all were
// found.
QString missing_tools() {
    QStringList missing;
    for (const QString& tool : kTools) {
        if (find_on_path(tool).isEmpty()) {
            missing << tool;
        }
    }
    return missing.isEmpty()
               ? QString()
               : QStringLiteral("needs %1 on the search path (scripts/install-deps installs them)")
                     .arg(missing.join(QStringLiteral(", ")));
}

// Runs one of the tools in `folder`; empty when it succeeded, else what went wrong.
QString run_tool(const QString& folder, const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    // Error output is merged into the normal output so that the failure text below holds whatever
    // the tool said.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(find_on_path(tool), arguments);
    // The wait also returns false when the program could not start or is still running after five
    // minutes, so those cases end in the same failure text. A process still running is killed when
    // the QProcess goes out of scope.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(" failed: ") +
               QString::fromLocal8Bit(process.readAll());
    }
    return QString();
}

// Splits at each blank and drops empty pieces, so an argument that itself holds a blank cannot
// pass through here. Titles and paths are therefore given as separate QStringList items.
QStringList words(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Makes the files of one case in its own folder; the sources they share are made once.
class Maker {
public:
    // The folder must exist already: it becomes the working directory of each tool, which is why
    // recipes can name their outputs without a path.
    explicit Maker(const QString& folder) : folder(folder) {}

    // ffmpeg -y -v error <arguments> <name>; the path, or empty (and `error` set).
    QString ffmpeg(const QString& name, const QStringList& arguments) {
        // The output name goes last, as FFmpeg expects. The -y keeps it from asking about a file
        // that is already there, and -v error leaves only real errors for the failure text.
        return tool(name, QStringLiteral("ffmpeg"), words("-y -v error") + arguments + QStringList{name});
    }
    // Any tool whose arguments already name the output `name`.
    QString tool(const QString& name, const QString& program, const QStringList& arguments) {
        // The first failure sticks: later calls return an empty path without starting anything. A
        // recipe can thus chain several steps unchecked, and the error still tells which one
        // broke.
        if (!error.isEmpty()) {
            return QString();
        }
        error = run_tool(folder, program, arguments);
        // The path is put together from the name alone, so the name must be the same as the output
        // given in the arguments.
        return error.isEmpty() ? QDir(folder).filePath(name) : QString();
    }
    // A copy of `path` under another name (another suffix's case).
    QString copy(const QString& path, const QString& name) {
        const QString target = QDir(folder).filePath(name);
        // An empty path means the step before has failed. QFile::copy never overwrites, so an
        // existing target counts as a failure too.
        if (path.isEmpty() || !QFile::copy(path, target)) {
            // Appended, not assigned, so the message of an earlier failed step stays in front.
            error += QStringLiteral("could not copy to ") + name;
            return QString();
        }
        return target;
    }

    // The sine source has one channel; -ac 6 spreads it to the 5.1 layout. The result is a bare
    // AC-3 stream for the other muxers to wrap.
    QString six_channel_ac3() {
        return ffmpeg("six.ac3", words("-f lavfi -i sine=frequency=440:sample_rate=48000:duration=2 -ac 6"));
    }
    QString stereo_aac() {
        return ffmpeg("two.aac", words("-f lavfi -i sine=frequency=660:sample_rate=48000:duration=2 -ac 2"));
    }
    QString video_mkv() {
        return ffmpeg("video.mkv", words("-f lavfi -i testsrc=size=160x90:rate=25:duration=2 -c:v mpeg4"));
    }
    // Rate and depth are part of the name, as in tone-44100-16.wav, so different formats do not
    // overwrite each other. With -n sox takes no input file, and the -r and -b before the name
    // describe the output. The two sines go to one channel each.
    QString stereo_wav(int rate, int bits) {
        const QString name = QStringLiteral("tone-%1-%2.wav").arg(rate).arg(bits);
        return tool(name, QStringLiteral("sox"),
                    words("-n -c 2") +
                        QStringList{"-r", QString::number(rate), "-b", QString::number(bits), name} +
                        words("synth 2 sine 440 sine 660"));
    }

    QString folder;
    // Empty as long as every step has worked; the tests print it when a recipe returns no file.
    QString error;
};

// The issue's own film: a video track and one English 5.1 AC-3 track, by FFmpeg, in an MP4 named
// in upper case. Shorter films of the recipe lost their channel count when fed in pieces.
QString issue_film(Maker& make, const QString& name, const char* seconds) {
    // The length is passed as text and goes unchanged into both sources: "4.5" gives duration=4.5
    // for picture and sound alike.
    const QString length = QStringLiteral("duration=") + QLatin1String(seconds);
    return make.ffmpeg(
        name, QStringList{"-f", "lavfi", "-i", "testsrc=" + length, "-f", "lavfi", "-i", "sine=" + length} +
                  words("-map 0 -map 1 -c:v mpeg4 -c:a ac3 -ac 6 -metadata:s:a:0 language=eng"));
}

// One recipe and its name. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct Kind {
    const char* name;
    std::function<QString(Maker&)> make;
};

// GoogleTest finds this by its name and signature and uses it to print the parameter; otherwise it
// would show the raw bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* out) {
    *out << kind.name;
}

// The table is built on the first call, so it is ready whenever the suite below asks for it and
// does not depend on the order in which globals are set up. Building it runs no tool: a recipe
// runs only when its test calls make.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> table = {
        {"ffmpeg_mkv_three_tracks",
         [](Maker& m) {
             // Two sound sources give three audio tracks, because the second is mapped twice:
             // English 5.1 AC-3, German AAC marked default, and FLAC marked forced. The title
             // holds quotes and a comma and is passed on its own because of its blanks.
             return m.ffmpeg(
                 "film.mkv",
                 words("-f lavfi -i testsrc=size=160x90:rate=25:duration=2 "
                       "-f lavfi -i sine=duration=2 -f lavfi -i sine=duration=2:frequency=880 "
                       "-map 0 -map 1 -map 2 -map 2 -c:v mpeg4 -c:a:0 ac3 -ac:a:0 6 -c:a:1 aac -c:a:2 flac "
                       "-metadata:s:a:0 language=eng -metadata:s:a:1 language=ger -disposition:a:1 default "
                       "-disposition:a:2 forced") +
                     QStringList{"-metadata:s:a:1",
                                 "title=Director's \"cut\" commentary, long enough to cut"});
         }},
        {"mkvmerge_mkv_delay_titles_flags",
         [](Maker& m) {
             // The parts are made first, since mkvmerge only combines files that exist.
             const QString video = m.video_mkv();
             const QString ac3 = m.six_channel_ac3();
             const QString aac = m.stereo_aac();
             // mkvmerge applies options to the file that follows them, and the 0 before each colon
             // is the track number inside that file. So the AC-3 track is French, titled and not
             // default, while the AAC track is Japanese, forced and shifted by 120 ms. Moving an
             // option past a file name would give it to another track.
             return m.tool("merged.mkv", "mkvmerge",
                           QStringList{"-q", "-o", "merged.mkv", video, "--language", "0:fre", "--track-name",
                                       "0:Version française", "--default-track", "0:no", ac3, "--language",
                                       "0:jpn", "--forced-track", "0:yes", "--sync", "0:120", aac});
         }},
        {"ffmpeg_mp4_edit_list",
         [](Maker& m) {
             // FFmpeg writes an edit list into MP4 by default; the recipes with -use_editlist 0
             // are the counterpart without one.
             return m.ffmpeg("edit.mp4",
                             words("-f lavfi -i testsrc=size=160x90:rate=25:duration=2 -f lavfi -i "
                                   "sine=duration=2 -c:v mpeg4 -c:a aac -ac 2 -metadata:s:a:0 language=eng"));
         }},
        {"ffmpeg_mp4_edit_list_upper_case_suffix",
         [](Maker& m) {
             // Only the suffix differs from a lower-case MP4 of this kind. That is enough to
             // change the expected delay tag, whose rule looks for "mp4" with case respected.
             return m.copy(
                 m.ffmpeg("edit.mp4", words("-f lavfi -i testsrc=size=160x90:rate=25:duration=2 -f lavfi "
                                            "-i sine=duration=2 -c:v mpeg4 -c:a aac -ac 2")),
                 "edit.MP4");
         }},
        {"ffmpeg_mp4_without_edit_list",
         [](Maker& m) {
             // Without the edit list the container has no such entry to shift the start of the
             // sound, so the delay fields may read differently from edit.mp4.
             return m.ffmpeg("plain.mp4",
                             words("-f lavfi -i testsrc=size=160x90:rate=25:duration=2 -f lavfi -i "
                                   "sine=duration=2 -c:v mpeg4 -c:a aac -ac 2 -use_editlist 0"));
         }},
        {"ffmpeg_mp4_without_edit_list_upper_case_suffix",
         [](Maker& m) {
             return m.copy(
                 m.ffmpeg("plain.mp4", words("-f lavfi -i testsrc=size=160x90:rate=25:duration=2 -f lavfi "
                                             "-i sine=duration=2 -c:v mpeg4 -c:a aac -ac 2 -use_editlist 0")),
                 "plain.MP4");
         }},
        {"issue_film_upper_case_mp4", [](Maker& m) { return issue_film(m, "c1.MP4", "4.5"); }},
        {"issue_film_short", [](Maker& m) { return issue_film(m, "c2.MP4", "2"); }},
        {"mp4mux_ac3_mp4",
         [](Maker& m) {
             // The pipeline is handed over without a shell, so each "!" is an argument of its own
             // and needs no escaping. The source is a full path; the sink's name is relative to
             // the maker's folder.
             const QString ac3 = m.six_channel_ac3();
             return m.tool("mux.mp4", "gst-launch-1.0",
                           QStringList{"-q", "filesrc", "location=" + ac3, "!", "ac3parse", "!", "mp4mux",
                                       "!", "filesink", "location=mux.mp4"});
         }},
        {"mp4mux_ac3_upper_case_suffix",
         [](Maker& m) {
             // The muxer writes the lower-case name first and the copy changes the suffix, so the
             // bytes are those of a file written as mux.mp4.
             const QString ac3 = m.six_channel_ac3();
             return m.copy(m.tool("mux.mp4", "gst-launch-1.0",
                                  QStringList{"-q", "filesrc", "location=" + ac3, "!", "ac3parse", "!",
                                              "mp4mux", "!", "filesink", "location=mux.mp4"}),
                           "mux.MP4");
         }},
        {"mp4mux_aac_m4a",
         [](Maker& m) {
             // The same muxer under the m4a suffix, which does not contain "mp4": the delay tag is
             // then expected from Video_Delay and not from Source_Delay.
             const QString aac = m.stereo_aac();
             return m.tool("mux.m4a", "gst-launch-1.0",
                           QStringList{"-q", "filesrc", "location=" + aac, "!", "aacparse", "!", "mp4mux",
                                       "!", "filesink", "location=mux.m4a"});
         }},
        {"ffmpeg_mp4_mp3_track",
         [](Maker& m) {
             // MP3 sound inside an MP4, muxed by FFmpeg next to a video track; the next recipe has
             // GStreamer mux a file from lame, without video.
             return m.ffmpeg("mp3.mp4",
                             words("-f lavfi -i testsrc=size=160x90:rate=25:duration=2 -f lavfi -i "
                                   "sine=duration=2 -c:v mpeg4 -c:a libmp3lame -ac 2"));
         }},
        {"mp4mux_mp3_from_lame",
         [](Maker& m) {
             // Three steps that feed one another: sox makes the WAV, lame encodes it, mp4mux wraps
             // the result. If one fails, the rest do nothing and the returned path is empty.
             const QString wav = m.stereo_wav(44100, 16);
             const QString mp3 = m.tool("lame.mp3", "lame", QStringList{"--quiet", wav, "lame.mp3"});
             return m.tool("mp3.mp4", "gst-launch-1.0",
                           QStringList{"-q", "filesrc", "location=" + mp3, "!", "mpegaudioparse", "!",
                                       "mp4mux", "!", "filesink", "location=mp3.mp4"});
         }},
        {"ffmpeg_m4a_aac_edit_list",
         [](Maker& m) { return m.ffmpeg("song.m4a", words("-f lavfi -i sine=duration=2 -ac 2 -c:a aac")); }},
        {"ffmpeg_m4a_alac_upper_case_suffix",
         [](Maker& m) {
             return m.copy(m.ffmpeg("lossless.m4a", words("-f lavfi -i sine=duration=2 -ac 2 -c:a alac")),
                           "lossless.M4A");
         }},
        {"lame_mp3_with_id3",
         [](Maker& m) {
             // The accented title checks that text outside ASCII comes out the same from the
             // library, the program and the tool.
             const QString wav = m.stereo_wav(44100, 16);
             return m.tool("song.mp3", "lame",
                           QStringList{"--quiet", "--add-id3v2", "--tt", "Chanson d'été", "--ta", "Artiste",
                                       "--tl", "Album", "--ty", "2024", wav, "song.mp3"});
         }},
        {"flac_24_bit_96_khz",
         [](Maker& m) {
             // The source is made at 96 kHz and 24 bits as well, since flac keeps the rate and
             // depth of its input.
             const QString wav = m.stereo_wav(96000, 24);
             return m.tool("hi.flac", "flac", QStringList{"-s", "-f", "--best", "-o", "hi.flac", wav});
         }},
        {"sox_flac_24_bit_96_khz",
         [](Maker& m) {
             // sox writes FLAC by itself here, so the same format, rate and depth come from a
             // second encoder.
             return m.tool("sox.flac", "sox", words("-n -r 96000 -b 24 -c 2 sox.flac synth 2 sine 440"));
         }},
        {"opusenc_ogg_opus",
         [](Maker& m) {
             const QString wav = m.stereo_wav(48000, 16);
             return m.tool(
                 "song.opus", "opusenc",
                 QStringList{"--quiet", "--title", "Titre", "--artist", "Artiste", wav, "song.opus"});
         }},
        {"oggenc_ogg_vorbis",
         [](Maker& m) {
             const QString wav = m.stereo_wav(44100, 16);
             return m.tool("song.ogg", "oggenc", QStringList{"-Q", "-t", "Titre", "-o", "song.ogg", wav});
         }},
        {"sox_wav", [](Maker& m) { return m.stereo_wav(44100, 16); }},
        // Long files, whose indexes and seeks the library reads differently when fed in pieces.
        {"ffmpeg_alac_m4a_of_153_mb",
         [](Maker& m) {
             // Noise is used because it hardly compresses and so keeps the file large. One channel
             // alone is 1830 s x 44100 samples x 2 bytes, about 161 MB before encoding.
             return m.ffmpeg("long.m4a",
                             words("-f lavfi -i anoisesrc=color=white:amplitude=0.5:sample_rate=44100:"
                                   "duration=1830 -ac 2 -c:a alac -sample_fmt s16p"));
         }},
        {"ffmpeg_flac_of_one_hour",
         [](Maker& m) {
             // A steady tone packs well, so this case is long in time: 3600 s at 44100 samples is
             // 158,760,000 samples per channel.
             return m.ffmpeg("long.flac",
                             words("-f lavfi -i sine=frequency=440:sample_rate=44100:duration=3600 -ac 2"));
         }},
    };
    return table;
}

// The library's reading of a file opened by name, field by field, as plainly as it can be asked.
struct LibraryReading {
    // A count is empty where the library gives no number, which is kept apart from a count of
    // zero.
    QList<std::optional<int>> counts;  // audio, video, text, menu
    QList<QList<ProbeField>> audio;    // per track, in kFieldNames order
};

using FieldMember = ProbeField AudioTrackReport::*;
// Pairs each member of the program's report with the library's name for it. The order matters:
// readings store their fields by position, and the language check further down takes position 12,
// which is Language. A new entry belongs at the end, or that number has to change with it.
const QList<std::pair<FieldMember, const wchar_t*>> kFieldNames = {
    {&AudioTrackReport::stream_identifier, L"StreamKindID"},
    {&AudioTrackReport::format, L"Format"},
    {&AudioTrackReport::commercial_name, L"Format_Commercial"},
    {&AudioTrackReport::channels, L"Channel(s)"},
    {&AudioTrackReport::channel_layout, L"ChannelLayout"},
    {&AudioTrackReport::bit_rate_mode, L"BitRate_Mode"},
    {&AudioTrackReport::bit_rate, L"BitRate"},
    {&AudioTrackReport::sampling_rate, L"SamplingRate"},
    {&AudioTrackReport::duration, L"Duration"},
    {&AudioTrackReport::delay, L"Delay"},
    {&AudioTrackReport::video_delay, L"Video_Delay"},
    {&AudioTrackReport::source_delay, L"Source_Delay"},
    {&AudioTrackReport::language, L"Language"},
    {&AudioTrackReport::title, L"Title"},
    {&AudioTrackReport::stream_size, L"StreamSize"},
    {&AudioTrackReport::bit_depth, L"BitDepth"},
    {&AudioTrackReport::compression_mode, L"Compression_Mode"},
    {&AudioTrackReport::default_flag, L"Default"},
    {&AudioTrackReport::forced, L"Forced"},
};

LibraryReading library_reading(const QString& path) {
    MediaInfoLib::MediaInfo media;
    // Open returns the number of files opened, so 1 is success. A failure is only noted and the
    // reading goes on with empty fields.
    EXPECT_EQ(media.Open(path.toStdWString()), 1u) << "the library could not open " << path.toStdString();
    auto get = [&](MediaInfoLib::stream_t kind, size_t index, const std::wstring& name) {
        return QString::fromStdWString(media.Get(kind, index, name)).trimmed();
    };
    LibraryReading reading;
    for (const wchar_t* count : {L"AudioCount", L"VideoCount", L"TextCount", L"MenuCount"}) {
        bool ok = false;
        // Text that is no number, the empty string included, leaves ok false, and the count is
        // then stored as missing instead of as 0.
        const int value = get(MediaInfoLib::Stream_General, 0, count).toInt(&ok);
        reading.counts << (ok ? std::optional<int>(value) : std::nullopt);
    }
    for (size_t index = 0; index < media.Count_Get(MediaInfoLib::Stream_Audio); ++index) {
        QList<ProbeField> fields;
        for (const auto& [member, name] : kFieldNames) {
            ProbeField field;
            field.value = get(MediaInfoLib::Stream_Audio, index, name);
            // The library offers several written forms of a field beside its plain value. Those
            // that are empty are skipped and the others kept in this order, which matters because
            // the texts are later compared as whole lists.
            for (const wchar_t* form :
                 {L"/String", L"/String1", L"/String2", L"/String3", L"/String4", L"/String5"}) {
                const QString text = get(MediaInfoLib::Stream_Audio, index, std::wstring(name) + form);
                if (!text.isEmpty()) {
                    field.texts << text;
                }
            }
            fields << field;
        }
        reading.audio << fields;
    }
    return reading;
}

// A failed ASSERT here leaves only this function; the caller goes on to the next reading. The
// trace text tells which of the readings differed.
void expect_same_as_library(const MediaReport& report, const LibraryReading& library, const char* which) {
    SCOPED_TRACE(which);
    ASSERT_TRUE(report.readable) << report.error.toStdString();
    // Both lists hold audio, video, text and menu in that order, so a single comparison covers all
    // four counts, missing ones included.
    EXPECT_EQ(QList<std::optional<int>>(
                  {report.audio_count, report.video_count, report.subtitle_count, report.menu_count}),
              library.counts);
    // Has to stop the function on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(report.audio.size(), library.audio.size());
    for (qsizetype track = 0; track < report.audio.size(); ++track) {
        for (qsizetype f = 0; f < kFieldNames.size(); ++f) {
            // The stored member pointer picks the field out of the program's report, while the
            // library's reading is indexed by the same position in kFieldNames.
            const ProbeField& ours = report.audio[track].*kFieldNames[f].first;
            const ProbeField& theirs = library.audio[track][f];
            EXPECT_EQ(ours.value, theirs.value)
                << "track " << track + 1 << ' '
                << QString::fromWCharArray(kFieldNames[f].second).toStdString();
            EXPECT_EQ(ours.texts, theirs.texts)
                << "track " << track + 1 << ' '
                << QString::fromWCharArray(kFieldNames[f].second).toStdString();
        }
    }
}

// `mediainfo --Output=JSON`: the general track and the audio tracks.
struct ToolReading {
    QJsonObject general;
    QList<QJsonObject> audio;
};

ToolReading mediainfo_json(const QString& path) {
    QProcess tool;
    tool.start(find_on_path(QStringLiteral("mediainfo")), {QStringLiteral("--Output=JSON"), path});
    EXPECT_TRUE(tool.waitForFinished(60000));
    ToolReading reading;
    // Broken or empty output does not stop the chain: each absent key yields an empty object or
    // array. The reading then has no audio tracks, and the comparison of track counts shows it.
    const QJsonArray tracks = QJsonDocument::fromJson(tool.readAllStandardOutput())
                                  .object()
                                  .value("media")
                                  .toObject()
                                  .value("track")
                                  .toArray();
    // Video, text and menu tracks are passed over, since their numbers are taken from the general
    // track.
    for (const QJsonValue& track : tracks) {
        const QString type = track.toObject().value("@type").toString();
        if (type == QLatin1String("General")) {
            reading.general = track.toObject();
        } else if (type == QLatin1String("Audio")) {
            reading.audio << track.toObject();
        }
    }
    return reading;
}

// A field of the tool's JSON ("extra" holds the ones it has no place for, Source_Delay among them).
QString tool_field(const QJsonObject& track, const char* name) {
    // A field found in neither place gives an empty string, which equals the empty value of a
    // report that lacks it.
    const QJsonValue value = track.contains(QLatin1String(name))
                                 ? track.value(QLatin1String(name))
                                 : track.value("extra").toObject().value(QLatin1String(name));
    return value.toString();
}

// The tool writes times in seconds; the library's fields hold milliseconds.
QString milliseconds(const QString& seconds) {
    // Twelve digits are enough for any length here and hide the rounding of the multiplication:
    // "1.005" times 1000 may fall just below 1005 but is written as 1005. An absent time stays
    // empty and does not become 0.
    return seconds.isEmpty() ? QString() : QString::number(seconds.toDouble() * 1000.0, 'g', 12);
}

// Gives the library's milliseconds the same spelling as the function above, so "2000.000000" and
// the tool's "2.000" both end as "2000". Without it equal times could differ as text.
QString same_number_form(const QString& milliseconds_text) {
    return milliseconds_text.isEmpty() ? QString() : QString::number(milliseconds_text.toDouble(), 'g', 12);
}

void expect_same_as_tool(const MediaReport& report, const ToolReading& tool) {
    // The key is tested first because an absent one would read as 0, while the report keeps a
    // missing count apart from zero.
    EXPECT_EQ(report.audio_count, tool.general.contains("AudioCount")
                                      ? std::optional<int>(tool_field(tool.general, "AudioCount").toInt())
                                      : std::nullopt);
    EXPECT_EQ(report.video_count, tool.general.contains("VideoCount")
                                      ? std::optional<int>(tool_field(tool.general, "VideoCount").toInt())
                                      : std::nullopt);
    EXPECT_EQ(report.subtitle_count, tool.general.contains("TextCount")
                                         ? std::optional<int>(tool_field(tool.general, "TextCount").toInt())
                                         : std::nullopt);
    EXPECT_EQ(report.menu_count, tool.general.contains("MenuCount")
                                     ? std::optional<int>(tool_field(tool.general, "MenuCount").toInt())
                                     : std::nullopt);
    // Stops before the loop, which uses one index for both lists.
    ASSERT_EQ(report.audio.size(), tool.audio.size());
    // Ties a member to its key in the tool's JSON. These keys are not all the library's own names:
    // "Channels" here is "Channel(s)" there.
    struct Same {
        FieldMember member;
        const char* json;
    };
    for (qsizetype index = 0; index < report.audio.size(); ++index) {
        SCOPED_TRACE("track " + std::to_string(index + 1));
        const AudioTrackReport& track = report.audio[index];
        const QJsonObject& theirs = tool.audio[index];
        // The library numbers the streams of a kind from zero, so the expected value is simply the
        // position in the list.
        EXPECT_EQ(track.stream_identifier.value, QString::number(index));
        // These fields are compared as exact text, without conversion. Source_Delay is among them,
        // while the three times below are in seconds in the JSON and need converting.
        for (const Same& same :
             {Same{&AudioTrackReport::format, "Format"}, Same{&AudioTrackReport::channels, "Channels"},
              Same{&AudioTrackReport::channel_layout, "ChannelLayout"},
              Same{&AudioTrackReport::bit_rate_mode, "BitRate_Mode"},
              Same{&AudioTrackReport::bit_rate, "BitRate"},
              Same{&AudioTrackReport::sampling_rate, "SamplingRate"},
              Same{&AudioTrackReport::source_delay, "Source_Delay"},
              Same{&AudioTrackReport::language, "Language"}, Same{&AudioTrackReport::title, "Title"},
              Same{&AudioTrackReport::stream_size, "StreamSize"},
              Same{&AudioTrackReport::bit_depth, "BitDepth"},
              Same{&AudioTrackReport::compression_mode, "Compression_Mode"},
              Same{&AudioTrackReport::default_flag, "Default"}, Same{&AudioTrackReport::forced, "Forced"}}) {
            EXPECT_EQ((track.*same.member).value, tool_field(theirs, same.json)) << same.json;
        }
        // The tool names the commercial name only where it differs from the format.
        const QString commercial = tool_field(theirs, "Format_Commercial_IfAny");
        EXPECT_EQ(track.commercial_name.value,
                  commercial.isEmpty() ? tool_field(theirs, "Format") : commercial);
        // Both sides go through the same number format, since they differ in unit and in how many
        // decimals they write.
        for (const Same& same :
             {Same{&AudioTrackReport::duration, "Duration"}, Same{&AudioTrackReport::delay, "Delay"},
              Same{&AudioTrackReport::video_delay, "Video_Delay"}}) {
            EXPECT_EQ(same_number_form((track.*same.member).value),
                      milliseconds(tool_field(theirs, same.json)))
                << same.json;
        }
    }
}

// The name tags, label bodies and batch survey that the tool's fields give, against the program's.
void expect_names_and_labels_from_tool(const QString& path, const MediaReport& report,
                                       const ToolReading& tool, const LibraryReading& library) {
    // Adds up streams of all four kinds; a count the tool leaves out adds nothing. One video and
    // one audio track give 2, which is where the name tags begin.
    int streams = 0;
    for (const char* count : {"AudioCount", "VideoCount", "TextCount", "MenuCount"}) {
        streams += tool_field(tool.general, count).toInt();
    }
    QStringList survey;
    for (qsizetype index = 0; index < tool.audio.size(); ++index) {
        SCOPED_TRACE("track " + std::to_string(index + 1));
        const QJsonObject& theirs = tool.audio[index];
        const QString channels = tool_field(theirs, "Channels");
        const QString language = tool_field(theirs, "Language");
        NameElements expected;
        expected.total_streams = streams;
        // With a single stream the three tags are expected to stay empty, so a plain song gets
        // none of them.
        if (streams >= 2) {
            // Six channels give "[chnl 6]"; an absent or zero count gives no tag at all.
            expected.channel = channels.isEmpty() || channels == "0" ? QString() : "[chnl " + channels + "]";
            // The search respects case, so film.mp4 takes Source_Delay and film.MP4 takes
            // Video_Delay. Only the latter is converted from seconds: "0.120" becomes "[delay
            // 120ms]".
            const QString delay = QFileInfo(path).suffix().contains(QLatin1String("mp4"))
                                      ? tool_field(theirs, "Source_Delay")
                                      : milliseconds(tool_field(theirs, "Video_Delay"));
            // A file without the chosen delay is expected to say "[delay 0ms]", not to drop the
            // tag.
            expected.delay = "[delay " + (delay.isEmpty() ? QStringLiteral("0") : delay) + "ms]";
            if (language.isEmpty()) {
                expected.language = QStringLiteral("[und]");
            } else {
                // The tool's JSON holds the language's short code only; the three-letter one is a text form.
                for (const QString& form : library.audio[index][12].texts) {
                    // Position 12 is Language in kFieldNames. The first text of exactly three
                    // letters wins, so a track in "en" with the form "eng" gives "[eng]".
                    if (form.size() == 3) {
                        expected.language = "[" + form + "]";
                        break;
                    }
                }
            }
        }
        // The track is passed by its position from zero, although names and labels count from one.
        const NameElements elements = read_name_elements(report, int(index), path);
        EXPECT_EQ(elements.total_streams, expected.total_streams);
        EXPECT_EQ(elements.channel, expected.channel);
        EXPECT_EQ(elements.delay, expected.delay);
        EXPECT_EQ(elements.language, expected.language);

        const QString format = tool_field(theirs, "Format");
        const QString commercial = tool_field(theirs, "Format_Commercial_IfAny");
        // Format AC-3 with six channels and no separate commercial name gives "AC-3 - (ac-3)  |
        // Chnl: 5.1  |  ". Channel counts other than 8, 6 and 3 are shown as they are, and without
        // a count that part is left out.
        QString body = (commercial.isEmpty() ? format : commercial) + " - (" + format.toLower() + ")  |  ";
        if (!channels.isEmpty()) {
            body += "Chnl: " +
                    (channels == "8"   ? "7.1"
                     : channels == "6" ? "5.1"
                     : channels == "3" ? "2.1"
                                       : channels) +
                    "  |  ";
        }
        // Only the start of the label is compared. The trailing blanks are cut from the expected
        // text so that a label may end right after the bar.
        EXPECT_TRUE(stream_menu_body(report.audio[index]).startsWith(body.trimmed()))
            << stream_menu_body(report.audio[index]).toStdString() << " does not start with "
            << body.toStdString();

        // The survey line uses the short language code, the plain format name and the bare channel
        // count, as in "Track #1   (en, AC-3, chnl 6)", unlike the label above with its 5.1.
        // Missing values read "None".
        survey << QStringLiteral("Track #%1   (%2, %3, chnl %4)")
                      .arg(index + 1)
                      .arg(language.isEmpty() ? QStringLiteral("None") : language, format,
                           channels.isEmpty() ? QStringLiteral("None") : channels);
    }
    // A batch of files that agree offers every track with its details.
    QStringList offered;
    // The same report three times stands in for a batch whose files agree in every detail.
    for (const TrackEntry& entry : survey_tracks({report, report, report})) {
        offered << entry.label;
    }
    EXPECT_EQ(offered, survey);
}

class ReportEquality : public ::testing::TestWithParam<Kind> {
protected:
    // The search runs once for the whole suite and its result is shared; each test then fails with
    // the same message if a tool is absent.
    static void SetUpTestSuite() { tools_missing = missing_tools(); }
    static inline QString tools_missing;
};

// Makes one file, reads it with the library and with the tool, and then holds three readings by
// the program against them. The in-process reading is also the one checked against the tool and
// used for names and labels.
TEST_P(ReportEquality, ReportsEqualTheLibrarysOwnReadingAndTheToolsFieldsGiveTheNames) {
    ASSERT_TRUE(tools_missing.isEmpty()) << tools_missing.toStdString();
    QTemporaryDir dir;
    Maker maker(dir.path());
    // The maker writes into the temporary folder, which must stay alive until the last reading is
    // done; it is removed when the test ends.
    const QString file = GetParam().make(maker);
    ASSERT_FALSE(file.isEmpty()) << maker.error.toStdString();

    const LibraryReading library = library_reading(file);
    const ToolReading tool = mediainfo_json(file);
    const MediaInfoProbe parser;
    const MediaReport here = parser.probe(file);
    // Each form of reading gets a reader of its own, so the staying one does not share a reader
    // with the single-file one.
    MediaReader single(parser, QStringLiteral(SONABREL_PROBE_HELPER), 60000);
    MediaReader staying(parser, QStringLiteral(SONABREL_PROBE_HELPER), 60000);
    expect_same_as_library(here, library, "in this process");
    expect_same_as_library(single.probe(file), library, "media reader, one file");
    // The thread fills this through a reference; join() makes sure it is complete before it is
    // compared.
    MediaReport each;
    // The staying helper belongs to the thread that reads, and goes with it.
    std::thread([&] { each = staying.probe_here(file); }).join();
    expect_same_as_library(each, library, "media reader, staying");
    expect_same_as_tool(here, tool);
    // Without a track the loops over tracks would have nothing to compare and pass, so an empty
    // list has to fail here.
    ASSERT_FALSE(here.audio.isEmpty());
    expect_names_and_labels_from_tool(file, here, tool, library);
}

INSTANTIATE_TEST_SUITE_P(MuxersAndEncoders, ReportEquality, ::testing::ValuesIn(kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             // The recipe's name replaces the running number in the test's name,
                             // so a failure shows which file was concerned.
                             return std::string(info.param.name);
                         });

// Nine films of the issue's recipe (two lengths, one of which lost its channel count when the file
// was fed to the library in pieces) loaded as a batch through the media reader: the survey offers
// the first track with its details and every output name carries the channel tag.
TEST(ReportEqualityBatch, FilmsThatAgreeOfferTheirDetailsAndTagTheirChannels) {
    // This test does not use the fixture above, so it looks for the tools itself.
    const QString missing = missing_tools();
    ASSERT_TRUE(missing.isEmpty()) << missing.toStdString();
    QTemporaryDir dir;
    Maker maker(dir.path());
    const QString long_film = issue_film(maker, "c1.MP4", "4.5");
    const QString short_film = issue_film(maker, "c2.MP4", "2");
    // One check is enough for both films, because the first error stays in the maker.
    ASSERT_TRUE(maker.error.isEmpty()) << maker.error.toStdString();
    QDir(dir.path()).mkdir("films");
    QStringList films;
    // Odd numbers get the short film and even ones the long, five and four of them. Single digits
    // sort alike by name and by number, which suits the ordered comparison of paths below.
    for (int n = 1; n <= 9; ++n) {
        films << QDir(dir.path()).filePath(QStringLiteral("films/film %1.MP4").arg(n));
        ASSERT_TRUE(QFile::copy(n % 2 ? short_film : long_film, films.last()));
    }

    const MediaInfoProbe parser;
    MediaReader reader(parser, QStringLiteral(SONABREL_PROBE_HELPER), 60000);
    BatchLoader loader(reader);
    // The spy is set up before start() so that it cannot miss the signal.
    QSignalSpy loaded(&loader, &BatchLoader::finished);
    ASSERT_TRUE(loader.start({QDir(dir.path()).filePath("films")}));
    ASSERT_TRUE(loaded.wait(120000));
    // The result travels as the only argument looked at in the first signal and is copied out of
    // the spy.
    const BatchLoad load = loaded.first().first().value<BatchLoad>();
    // Compares the order as well as the contents, so the jobs below can be matched to the films by
    // number.
    ASSERT_EQ(load.paths(), films);
    const TrackTable offered = survey_tracks(load.reports());
    // Nine files, but one entry: the films agree on their single audio track, whatever their
    // length.
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered.first().label, QStringLiteral("Track #1   (en, AC-3, chnl 6)"));

    // The values are assigned by position, so their order must follow the struct. Label and
    // fragment come from the same survey entry and belong together.
    const BatchSetting setting{"AC3",
                               "\"ffmpeg\"",
                               "file input directory",
                               offered.first().label,
                               offered.first().fragment,
                               "-c:a ac3 -b:a 448k "};
    BatchJobBuilder builder(reader);
    QSignalSpy built(&builder, &BatchJobBuilder::finished);
    ASSERT_TRUE(builder.start(setting, load.paths()));
    ASSERT_TRUE(built.wait(120000));
    const BatchBuild build = built.first().first().value<BatchBuild>();
    // Stops here if a job is absent, since the loop indexes all nine.
    ASSERT_EQ(build.jobs.size(), 9);
    // Films count from 1 and jobs from 0, hence n - 1. The first is expected as "film
    // 1.[Audio#1][eng][delay 0ms][chnl 6].ac3".
    for (int n = 1; n <= 9; ++n) {
        // ".MP4" is not "mp4" to the delay rule: the delay relative to video, which these lack.
        EXPECT_EQ(QFileInfo(build.jobs[n - 1].output_path).fileName(),
                  QStringLiteral("film %1.[Audio#1][eng][delay 0ms][chnl 6].ac3").arg(n));
    }
}

}  // namespace
}  // namespace sonabrel
