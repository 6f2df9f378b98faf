#pragma once

#include <QString>

namespace sonabrel {

// How a job's output is shown: the progress window, or a terminal with FFmpeg's own text.
enum class ProgressView { Default, Debug };

// The words config.ini stores for the program's options. An empty or unknown word reads as the
// default, so a fresh or hand-edited file never leaves an option in no state at all.
QString progress_view_word(ProgressView view);              // "Default", "Debug"
ProgressView progress_view_from_word(const QString& word);  // "Debug" or the default
QString auto_close_word(bool on);                           // "on", "off"
bool auto_close_from_word(const QString& word);             // "off" or the default (on)

// How many queued jobs "Start All Jobs" runs at once: 1 up to the number of cores. A value outside
// that range reads as the nearest allowed one, an unreadable or empty one as 1.
inline const QString kJobManagerSection = QStringLiteral("job_manager");
inline const QString kSimultaneousJobsKey = QStringLiteral("simultaneous_jobs");
int simultaneous_jobs_limit();  // the number of cores, at least 1
int simultaneous_jobs_from_word(const QString& word, int limit = simultaneous_jobs_limit());
QString simultaneous_jobs_word(int jobs);

// Whether a job keeps the input's tags, chapters and cover where the output can hold them: "yes";
// "no", empty or anything else strips them as every command always did.
inline const QString kOutputSection = QStringLiteral("output");
inline const QString kKeepTagsKey = QStringLiteral("keep_tags");
QString keep_tags_word(bool keep);             // "yes", "no"
bool keep_tags_from_word(const QString& word);  // "yes", or the default (no)

// How the windows look: the program's own dark look, or the desktop's style and colours.
enum class Look { Sonabrel, Desktop };
inline const QString kAppearanceSection = QStringLiteral("appearance");
inline const QString kLookKey = QStringLiteral("look");
QString look_word(Look look);              // "sonabrel", "desktop"
Look look_from_word(const QString& word);  // "desktop", or the default (sonabrel)

}  // namespace sonabrel
