/*
 * Turns menu labels into yt-dlp arguments, and yt-dlp's output lines back into titles, percentages
 * and messages. A label is the key into its table, and when building a download's arguments an
 * unknown label falls back to a default instead of failing. The marker texts tie the two
 * directions together: the argument builders have yt-dlp print them in front of its reports, and
 * the parsers recognise those reports by them. The functions work only from their parameters and
 * constant tables, so they can be called in any order.
 */
#include "core/download/download_options.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace sonabrel::download {

namespace {

constexpr int kTitleLength = 128;

QString choice(const char* text) {
    return QString::fromUtf8(text);
}

// Judges single UTF-16 units, so accented letters and both halves of a surrogate pair are dropped:
// "Café" keeps "Caf".
bool kept_in_title(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' ' ||
           u == u'\n';
}

}  // namespace

const QList<Choice>& rate_choices() {
    // Every value but the first and the last is one eighth of the label's amount in bytes; the
    // last is a hundred times that rule. These are the numbers the downloader has always used.
    static const QList<Choice> table{
        {choice("Unlimited"), choice("131072000000000")},
        {choice("10 - KiB      (Slowest)"), choice("1280")},
        {choice("50 - KiB"), choice("6400")},
        {choice("100 - KiB"), choice("12800")},
        {choice("250 - KiB"), choice("32000")},
        {choice("500 - KiB"), choice("64000")},
        {choice("750 - KiB"), choice("96000")},
        {choice("1 - MiB"), choice("131072")},
        {choice("5 - MiB"), choice("655360")},
        {choice("10 - MiB"), choice("1310720")},
        {choice("30 - MiB"), choice("3932160")},
        {choice("50 - MiB"), choice("6553600")},
        {choice("100 - MiB"), choice("13107200")},
        {choice("250 - MiB"), choice("32768000")},
        {choice("500 - MiB"), choice("65536000")},
        {choice("750 - MiB"), choice("98304000")},
        {choice("1000 - MiB  (Fastest)"), choice("13107200000")},
    };
    return table;
}

QString default_rate_label() {
    // The first row is the default and also the fallback in download_arguments(), so its place in
    // the table matters.
    return rate_choices().front().label;
}

const QList<Choice>& video_format_choices() {
    static const QList<Choice> table{
        {choice("(bv+ba/b) Best video + audio format and combine both, or download best combined format"),
         choice("bv+ba/b")},
        {choice("(Same as above with video up to 480p)"), choice("bv*[height<=480]+ba/b[height<=480] / wv*+ba/w")},
        {choice("(Same as above with video up to 720p)"), choice("bv*[height<=720]+ba/b[height<=720] / wv*+ba/w")},
        {choice("(Same as above with video up to 1080p)"),
         choice("bv*[height<=1080]+ba/b[height<=1080] / wv*+ba/w")},
        {choice("(Same as above with video up to 1440p)"),
         choice("bv*[height<=1440]+ba/b[height<=1440] / wv*+ba/w")},
        {choice("(Same as above with video up to 2160p)"),
         choice("bv*[height<=2160]+ba/b[height<=2160] / wv*+ba/w")},
        {choice("(Default) (bv*+ba/b) Best video and if missing audio, merge it with best available audio"),
         choice("bv*+ba/b")},
        {choice("(bv) Best video only"), choice("bv")},
        {choice("Download the best h264 video, or best video if no such codec"),
         choice("(bv * +ba / b)[vcodec ^= avc1] / (bv * +ba / b)")},
    };
    return table;
}

QString default_video_format_label() {
    // Row 6, counted from zero, is the one labelled "(Default)". download_arguments() uses the
    // same index for its fallback, so adding or moving rows before it means changing both places.
    return video_format_choices()[6].label;
}

const QList<Choice>& audio_format_choices() {
    static const QList<Choice> table{
        {choice("Extract Only"), QString()},
        {choice("Encode to mp3"), choice("mp3")},
        {choice("Encode to flac"), choice("flac")},
        {choice("Encode to m4a"), choice("m4a")},
        {choice("Encode to opus"), choice("opus")},
        {choice("Encode to vorbis"), choice("vorbis")},
        {choice("Encode to wav"), choice("wav")},
    };
    return table;
}

QString extract_only_label() {
    return audio_format_choices().front().label;
}

std::optional<QString> value_of(const QList<Choice>& choices, const QString& label) {
    for (const Choice& entry : choices) {
        // The comparison is exact, inner blanks included. A found label with an empty value, such
        // as "Extract Only", still returns a set optional, which differs from no match.
        if (entry.label == label) {
            return entry.value;
        }
    }
    return std::nullopt;
}

QStringList download_arguments(const DownloadOptions& options) {
    // yt-dlp must print each progress update on a line of its own and without colour codes,
    // because read_download_line() gets whole lines and compares their beginnings. The template
    // yields the marker, the status word, a blank and the percentage.
    QStringList arguments{
        QStringLiteral("--newline"),
        QStringLiteral("--no-colors"),
        QStringLiteral("--progress-template"),
        QStringLiteral("download:") + kProgressMarker +
            QStringLiteral("%(progress.status)s %(progress._percent_str)s"),
        QStringLiteral("--no-playlist"),
        QStringLiteral("--force-overwrites"),
        QStringLiteral("--limit-rate"),
        value_of(rate_choices(), options.rate_label).value_or(rate_choices().front().value),
    };
    if (!options.ffmpeg_location.isEmpty()) {
        arguments << QStringLiteral("--ffmpeg-location") << options.ffmpeg_location;
    }
    if (options.mode == Mode::Muxed) {
        const Choice& fallback = video_format_choices()[6];
        arguments << QStringLiteral("-f")
                  << value_of(video_format_choices(), options.video_format_label).value_or(fallback.value)
                  << QStringLiteral("--merge-output-format") << QStringLiteral("mkv");
    } else {
        arguments << QStringLiteral("-f") << QStringLiteral("bestaudio/best") << QStringLiteral("-x");
        // An unknown label and "Extract Only" both end as an empty text here. No conversion
        // options are then passed, and -x alone takes the audio out.
        const QString codec = value_of(audio_format_choices(), options.audio_format_label).value_or(QString());
        if (!codec.isEmpty()) {
            // On yt-dlp's quality scale 0 is the best.
            arguments << QStringLiteral("--audio-format") << codec << QStringLiteral("--audio-quality")
                      << QStringLiteral("0");
        }
    }
    if (!options.temp_folder.isEmpty()) {
        // The "temp:" prefix applies the folder to intermediate files only, so the finished file
        // still lands in the folder yt-dlp runs in.
        arguments << QStringLiteral("-P") << QStringLiteral("temp:") + options.temp_folder;
    }
    arguments << QStringLiteral("-o") << QStringLiteral("%(title)s.%(ext)s") << QStringLiteral("--")
              << options.link;
    return arguments;
}

QStringList lookup_arguments(const QString& link) {
    // The "j" conversion prints the title as JSON, which title_from_lookup() decodes. A change to
    // the marker or the format here needs the same change there.
    return {QStringLiteral("--no-colors"),
            QStringLiteral("--no-playlist"),
            QStringLiteral("--skip-download"),
            QStringLiteral("--no-warnings"),
            QStringLiteral("--print"),
            kTitleMarker + QStringLiteral("%(title)j"),
            QStringLiteral("--"),
            link};
}

std::optional<QString> title_from_lookup(const QStringList& lines) {
    for (const QString& line : lines) {
        if (!line.startsWith(kTitleMarker)) {
            continue;
        }
        // The title comes as one JSON string, so line breaks inside it stay on one output line.
        const QByteArray json = "[" + line.mid(kTitleMarker.size()).toUtf8() + "]";
        // The brackets turn the lone string into an array, which parses as a full document: "Film"
        // in quotes becomes a list of one. A null title or broken JSON fails the checks below, and
        // the search goes on with the next line.
        const QJsonDocument document = QJsonDocument::fromJson(json);
        if (document.isArray() && document.array().size() == 1 && document.array().first().isString()) {
            return document.array().first().toString();
        }
    }
    return std::nullopt;
}

QString display_title(const std::optional<QString>& title, const QString& link) {
    if (!title) {
        return link;
    }
    QString kept;
    kept.reserve(title->size());
    // White space is only remembered here and written before the next kept character, so runs
    // shrink to one blank and none is written at the start.
    bool in_space = false;
    for (const QChar c : *title) {
        // A dropped character leaves the remembered blank as it is: "a - b" becomes "a b", while
        // "a-b" becomes "ab".
        if (!kept_in_title(c)) {
            continue;
        }
        if (c == u' ' || c == u'\n') {
            in_space = true;
            continue;
        }
        if (in_space && !kept.isEmpty()) {
            kept.append(u' ');
        }
        in_space = false;
        kept.append(c);
    }
    // The length is cut after cleaning, so dropped characters do not use up the 128.
    kept.truncate(kTitleLength);
    return kept.isEmpty() ? link : kept;
}

DownloadLine read_download_line(const QString& line) {
    using Kind = DownloadLine::Kind;
    if (line.startsWith(kProgressMarker)) {
        const QString report = line.mid(kProgressMarker.size()).trimmed();
        const qsizetype blank = report.indexOf(u' ');
        // Reports with another status word, or with no blank after it, come back as Ignored, the
        // default kind.
        if (blank < 0 || report.left(blank) != QLatin1String("downloading")) {
            return {};
        }
        QString amount = report.mid(blank + 1);
        // For "downloading  12.5%" the blank is at 11, the rest is " 12.5%", and 12.5 is read. A
        // percentage that is not a number, such as "N/A", makes the conversion fail and the report
        // is ignored.
        amount.remove(u'%');
        bool ok = false;
        const double percent = amount.trimmed().toDouble(&ok);
        if (!ok) {
            return {};
        }
        return {Kind::Progress, QString(), percent};
    }
    if (line.trimmed().isEmpty() || line.startsWith(QLatin1String("[debug] "))) {
        return {};
    }
    if (line.startsWith(QLatin1String("WARNING:"))) {
        // The line is kept whole, prefix included, for warnings, errors and plain messages alike.
        return {Kind::Warning, line};
    }
    if (line.startsWith(QLatin1String("ERROR:"))) {
        return {Kind::Error, line};
    }
    return {Kind::Info, line};
}

}  // namespace sonabrel::download
