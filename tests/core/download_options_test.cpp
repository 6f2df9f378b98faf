/*
 * Checks the text exchanged with yt-dlp, without starting it or fetching anything. The menu tables
 * turn a label into a value, and download_arguments() and lookup_arguments() build the argument
 * lists from the options or the link. On the way back, title_from_lookup() and
 * read_download_line() pick titles and progress out of the output by the prefixes that those
 * arguments asked for. display_title() then reduces a title to the text to show, with the link in
 * its place when nothing is left.
 */
#include "core/download/download_options.h"

#include <gtest/gtest.h>

using namespace sonabrel::download;

namespace {

// The value that follows `option` in `arguments`, or empty when the option is absent.
QString after(const QStringList& arguments, const QString& option) {
    // An option at the very end has no value after it, so that also gives an empty text instead of
    // reading past the list.
    const qsizetype at = arguments.indexOf(option);
    return at < 0 || at + 1 >= arguments.size() ? QString() : arguments[at + 1];
}

// The labels, the rate and the FFmpeg path keep their defaults, so each test sets what it is
// about.
DownloadOptions options_for(Mode mode) {
    DownloadOptions options;
    options.link = QStringLiteral("http://127.0.0.1:8000/clip.mkv");
    options.mode = mode;
    options.temp_folder = QStringLiteral(".fetchwell-abc123");
    return options;
}

}  // namespace

TEST(DownloadTables, RatesAreBytesPerSecondAsTheMenuPromises) {
    const QList<Choice>& rates = rate_choices();
    // The number of entries is checked first, because the lines below take the first, second and
    // last.
    ASSERT_EQ(rates.size(), 17);
    EXPECT_EQ(rates.front().label, "Unlimited");
    EXPECT_EQ(default_rate_label(), "Unlimited");
    EXPECT_EQ(rates.front().value, "131072000000000");
    EXPECT_EQ(rates[1].label, "10 - KiB      (Slowest)");
    EXPECT_EQ(rates.back().label, "1000 - MiB  (Fastest)");
    EXPECT_EQ(rates.back().value, "13107200000");
    EXPECT_EQ(value_of(rates, "1 - MiB"), QStringLiteral("131072"));
    // Every rate between the two ends is one eighth of the label's amount in bytes.
    for (qsizetype i = 1; i + 1 < rates.size(); ++i) {
        // "10 - KiB      (Slowest)" splits into "10" and "KiB      (Slowest)", so the unit is
        // matched by its start. The result is 10 * 1024 / 8 = 1280. The first entry must stay out
        // of this loop, as "Unlimited" has no second part to read.
        const QStringList parts = rates[i].label.split(QStringLiteral(" - "));
        const qint64 amount = parts[0].toLongLong();
        const qint64 unit = parts[1].startsWith(QStringLiteral("MiB")) ? 1024 * 1024 : 1024;
        EXPECT_EQ(rates[i].value.toLongLong(), amount * unit / 8) << rates[i].label.toStdString();
    }
}

TEST(DownloadTables, FormatMenusHoldTheirSelectorsAndDefaults) {
    ASSERT_EQ(video_format_choices().size(), 9);
    EXPECT_EQ(default_video_format_label(),
              "(Default) (bv*+ba/b) Best video and if missing audio, merge it with best available audio");
    // The label is the key to the table, so a reworded menu entry must be changed wherever its
    // label is used.
    EXPECT_EQ(value_of(video_format_choices(), default_video_format_label()), QStringLiteral("bv*+ba/b"));
    EXPECT_EQ(value_of(video_format_choices(), "(Same as above with video up to 720p)"),
              QStringLiteral("bv*[height<=720]+ba/b[height<=720] / wv*+ba/w"));
    EXPECT_EQ(value_of(video_format_choices(), "Download the best h264 video, or best video if no such codec"),
              QStringLiteral("(bv * +ba / b)[vcodec ^= avc1] / (bv * +ba / b)"));
    // Joining the entries into one text checks their order, labels and values together.
    QStringList audio;
    for (const Choice& entry : audio_format_choices()) {
        audio << entry.label + "=" + entry.value;
    }
    EXPECT_EQ(audio.join(','), "Extract Only=,Encode to mp3=mp3,Encode to flac=flac,Encode to m4a=m4a,"
                               "Encode to opus=opus,Encode to vorbis=vorbis,Encode to wav=wav");
    // An unknown label gives no value at all. An empty value would not do, because that is what
    // "Extract Only" has.
    EXPECT_FALSE(value_of(audio_format_choices(), "Encode to aiff"));
}

TEST(DownloadArguments, CommonOptionsAndTheLinkLastAfterTheEndOfOptions) {
    DownloadOptions options = options_for(Mode::Muxed);
    options.rate_label = QStringLiteral("1 - MiB");
    options.ffmpeg_location = QStringLiteral("/opt/ffmpeg/bin/ffmpeg");
    const QStringList arguments = download_arguments(options);
    EXPECT_EQ(after(arguments, "--limit-rate"), "131072");
    EXPECT_EQ(after(arguments, "--ffmpeg-location"), "/opt/ffmpeg/bin/ffmpeg");
    EXPECT_EQ(after(arguments, "-o"), "%(title)s.%(ext)s");
    EXPECT_EQ(after(arguments, "-P"), "temp:.fetchwell-abc123");
    // read_download_line() recognises progress by the text "fetchwell-progress:", so the template
    // and the reader must change together.
    EXPECT_EQ(after(arguments, "--progress-template"),
              "download:fetchwell-progress:%(progress.status)s %(progress._percent_str)s");
    for (const char* flag : {"--newline", "--no-playlist", "--force-overwrites", "--no-colors"}) {
        EXPECT_TRUE(arguments.contains(flag)) << flag;
    }
    // The next line indexes the second argument from the end, which needs at least two.
    ASSERT_GE(arguments.size(), 2);
    EXPECT_EQ(arguments[arguments.size() - 2], "--");
    EXPECT_EQ(arguments.back(), options.link);

    // A link that looks like an option stays a link; without an FFmpeg path yt-dlp looks on the search path.
    options.link = QStringLiteral("--exec=touch pwned");
    options.ffmpeg_location.clear();
    const QStringList hostile = download_arguments(options);
    // indexOf() gives the first match, so this also proves that the link stands nowhere earlier,
    // where it would be read as an option.
    EXPECT_EQ(hostile.indexOf("--exec=touch pwned"), hostile.size() - 1);
    EXPECT_FALSE(hostile.contains("--ffmpeg-location"));
    // The options are the same object as before, so the rate chosen above must still be there
    // after the path was cleared.
    EXPECT_EQ(after(hostile, "--limit-rate"), "131072");
}

TEST(DownloadArguments, EachModeAsksForItsFormatAndPostProcessing) {
    struct Row {
        Mode mode;
        QString video_label;
        QString audio_label;
        QStringList expected;  // the mode's own arguments, in order
        QStringList absent;
    };
    // Each mode uses its own label: the Muxed row with "Encode to mp3" must still have no audio
    // arguments. "Extract Only" has an empty value, so it gives "-x" without "--audio-format" or
    // "--audio-quality".
    const QList<Row> rows{
        {Mode::Muxed, default_video_format_label(), extract_only_label(),
         {"-f", "bv*+ba/b", "--merge-output-format", "mkv"}, {"-x", "--audio-format"}},
        {Mode::Muxed, "(Same as above with video up to 480p)", "Encode to mp3",
         {"-f", "bv*[height<=480]+ba/b[height<=480] / wv*+ba/w", "--merge-output-format", "mkv"},
         {"-x", "--audio-format", "--audio-quality"}},
        {Mode::AudioOnly, default_video_format_label(), extract_only_label(),
         {"-f", "bestaudio/best", "-x"}, {"--audio-format", "--audio-quality", "--merge-output-format"}},
        {Mode::AudioOnly, default_video_format_label(), "Encode to mp3",
         {"-f", "bestaudio/best", "-x", "--audio-format", "mp3", "--audio-quality", "0"}, {"--merge-output-format"}},
        {Mode::AudioOnly, default_video_format_label(), "Encode to vorbis",
         {"-f", "bestaudio/best", "-x", "--audio-format", "vorbis", "--audio-quality", "0"}, {}},
    };
    for (const Row& row : rows) {
        DownloadOptions options = options_for(row.mode);
        options.video_format_label = row.video_label;
        options.audio_format_label = row.audio_label;
        const QStringList arguments = download_arguments(options);
        // The expected arguments must stand together and in order from the first "-f", because an
        // option's value has to follow it directly.
        const qsizetype start = arguments.indexOf(row.expected.front());
        ASSERT_GE(start, 0) << row.audio_label.toStdString();
        EXPECT_EQ(arguments.mid(start, row.expected.size()), row.expected) << row.audio_label.toStdString();
        for (const QString& flag : row.absent) {
            EXPECT_FALSE(arguments.contains(flag)) << flag.toStdString();
        }
    }
}

TEST(DownloadLookup, AsksForOneItemsTitleWithoutDownloading) {
    // The link begins with a dash to show that "--" protects it here as well.
    const QStringList arguments = lookup_arguments(QStringLiteral("-link"));
    EXPECT_TRUE(arguments.contains("--skip-download"));
    EXPECT_TRUE(arguments.contains("--no-playlist"));
    // The "j" makes yt-dlp print the title as JSON, so a title with a line break still takes one
    // line of output.
    EXPECT_EQ(after(arguments, "--print"), "fetchwell-title:%(title)j");
    EXPECT_EQ(arguments.mid(arguments.size() - 2), QStringList({"--", "-link"}));

    // The title is found by its prefix, so a warning printed before it does no harm.
    EXPECT_EQ(title_from_lookup({"WARNING: something", "fetchwell-title:\"Part 1/2: Live (HD)\""}),
              QStringLiteral("Part 1/2: Live (HD)"));
    EXPECT_EQ(title_from_lookup({"fetchwell-title:\"two\\nlines \\u65e5\""}), QString::fromUtf8("two\nlines 日"));
    // Both null and NA mean that there is no title, and neither word may be shown as one.
    EXPECT_FALSE(title_from_lookup({"fetchwell-title:null"}));
    EXPECT_FALSE(title_from_lookup({"fetchwell-title:NA"}));
    EXPECT_FALSE(title_from_lookup({"ERROR: [generic] None: 'x' is not a valid URL."}));
}

TEST(DisplayTitle, KeepsAsciiLettersDigitsAndSingleBlanks) {
    const QString link = QStringLiteral("http://127.0.0.1/watch?v=1");
    struct Row {
        std::optional<QString> title;
        QString shown;
    };
    // Other characters are dropped without leaving a blank, so "1/2:" becomes "12". A tab is
    // dropped the same way, giving "Tabsand", whereas line breaks become a blank. In "Café - Mix"
    // the é and the dash go, and the two blanks left are made one. When nothing remains, or there
    // was no title, the link is shown. The last row sets the limit of 128 characters.
    const QList<Row> rows{
        {QStringLiteral("Part 1/2: Live (HD)"), QStringLiteral("Part 12 Live HD")},
        {QStringLiteral("  Tabs\tand\n\nbreaks   here  "), QStringLiteral("Tabsand breaks here")},
        {QString::fromUtf8("Привет 日本"), link},
        {QString::fromUtf8("Caf\u00e9 - Mix"), QStringLiteral("Caf Mix")},
        {QStringLiteral("!!!"), link},
        {QString(), link},
        {std::nullopt, link},
        {QString(200, u'a'), QString(128, u'a')},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(display_title(row.title, link), row.shown) << row.title.value_or("(none)").toStdString();
    }
    // The cut comes after the blanks are made single, and keeps a blank that falls on the edge.
    const QString long_title = QString(127, u'b') + QStringLiteral("    c");
    // The four blanks become one, which leaves 127 + 1 + 1 = 129 characters. The cut at 128
    // removes the "c" and leaves the blank at the end.
    EXPECT_EQ(display_title(long_title, link), QString(127, u'b') + u' ');
}

TEST(DownloadLines, ProgressMessagesAndFailuresAreToldApart) {
    using Kind = DownloadLine::Kind;
    struct Row {
        QString line;
        Kind kind;
        double percent = 0.0;
    };
    // Just a "downloading" line with a number counts as progress. "Unknown %" has no number to
    // show, and "finished 100.0%" is ignored even though it has one. Lines without the prefix are
    // sorted by how they begin, and an empty line is ignored.
    const QList<Row> rows{
        {"fetchwell-progress:downloading  42.5%", Kind::Progress, 42.5},
        {"fetchwell-progress:downloading 100.0%", Kind::Progress, 100.0},
        {"fetchwell-progress:downloading Unknown %", Kind::Ignored},
        {"fetchwell-progress:finished 100.0%", Kind::Ignored},
        {"fetchwell-progress:", Kind::Ignored},
        {"[download] Destination: .fetchwell-x/clip.mkv", Kind::Info},
        {"Deleting original file .fetchwell-x/clip.mkv (pass -k to keep)", Kind::Info},
        {"[debug] Command-line config: []", Kind::Ignored},
        {"", Kind::Ignored},
        {"WARNING: [generic] Falling back on generic information extractor", Kind::Warning},
        {"ERROR: [generic] None: Unable to download webpage: HTTP Error 404: File not found", Kind::Error},
    };
    for (const Row& row : rows) {
        const DownloadLine read = read_download_line(row.line);
        EXPECT_EQ(read.kind, row.kind) << row.line.toStdString();
        // The percentage has a meaning for progress lines alone, so the other rows leave it at 0.
        if (row.kind == Kind::Progress) {
            EXPECT_DOUBLE_EQ(read.percent, row.percent);
        }
        // Messages and errors must keep the whole line, including its "[download]" or "ERROR:"
        // start.
        if (row.kind == Kind::Info || row.kind == Kind::Error) {
            EXPECT_EQ(read.text, row.line);
        }
    }
}
