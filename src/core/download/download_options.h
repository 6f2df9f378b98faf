#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The downloader drives yt-dlp as a program. These are its menus' tables and the rules that turn
// the window's choices into yt-dlp's arguments, and yt-dlp's output lines back into progress and
// messages: plain functions, so every option the program hands over can be tested without a window.
namespace sonabrel::download {

struct Choice {
    QString label;  // what the menu shows
    QString value;  // what yt-dlp receives
};

// "Download Rate :" menu: bytes per second for --limit-rate.
const QList<Choice>& rate_choices();
QString default_rate_label();
// Video format menu: the format selector, passed as written, blanks included.
const QList<Choice>& video_format_choices();
QString default_video_format_label();
// Audio format menu: the codec audio is converted to; empty for "Extract Only".
const QList<Choice>& audio_format_choices();
QString extract_only_label();

// The value of `label` in `choices`, or nothing when the table has no such label.
std::optional<QString> value_of(const QList<Choice>& choices, const QString& label);

enum class Mode { Muxed, AudioOnly };

// One download as the window sets it up.
struct DownloadOptions {
    QString link;
    Mode mode = Mode::Muxed;
    QString rate_label = default_rate_label();
    QString video_format_label = default_video_format_label();
    QString audio_format_label = extract_only_label();
    // FFmpeg for merging and conversion; empty lets yt-dlp find it on the search path.
    QString ffmpeg_location;
    // Where yt-dlp keeps its partial files, relative to the folder it runs in (the output folder);
    // the finished file is moved out of it, so a cancelled download leaves nothing in the folder.
    QString temp_folder;
};

// The marker our progress template puts before each progress report, so a report cannot be
// mistaken for a message.
inline const QString kProgressMarker = QStringLiteral("fetchwell-progress:");
inline const QString kTitleMarker = QStringLiteral("fetchwell-title:");

// yt-dlp's arguments for one download, run in the output folder. The output name is the media's
// title, a dot and the final extension. The link comes last, after "--", so that a link starting
// with "-" can never be read as an option.
QStringList download_arguments(const DownloadOptions& options);

// yt-dlp's arguments for looking up a link's title without downloading anything, the link taken as
// a single item even when it belongs to a playlist. The title is printed as JSON after kTitleMarker.
QStringList lookup_arguments(const QString& link);

// The title a lookup printed, read from its output lines; nothing when there is none.
std::optional<QString> title_from_lookup(const QStringList& lines);

// What the " Input " label and the progress window's title show: the title with every character
// other than ASCII letters, digits, blanks and line breaks removed, runs of white space made one
// blank, the ends trimmed, cut to 128 characters; the link itself when nothing is left or the lookup
// found no title.
QString display_title(const std::optional<QString>& title, const QString& link);

// One output line of a download, as the progress window takes it.
struct DownloadLine {
    enum class Kind {
        Progress,  // a "downloading" report; `percent` is set
        Info,      // a message for the text field; replaces what it showed
        Warning,   // not shown
        Error,     // not shown while running; the failure text when the download fails
        Ignored,   // debug messages, other progress reports, unreadable percentages, empty lines
    };
    Kind kind = Kind::Ignored;
    QString text;
    double percent = 0.0;
};

DownloadLine read_download_line(const QString& line);

}  // namespace sonabrel::download
