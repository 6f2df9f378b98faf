#pragma once

#include "core/draft/job_draft.h"
#include "core/source/media_report.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace sonabrel {

// What the input check decided about a file, with the box to show when it was refused.
struct InputVerdict {
    enum class Kind { accepted, no_audio, unreadable };
    Kind kind = Kind::accepted;
    QString title;    // empty when accepted
    QString message;  // empty when accepted

    bool accepted() const { return kind == Kind::accepted; }
};

// Takes a probed file in as the draft's input: file_input, file_input_quoted, its report and
// track_count for a file with audio, the output emptied and the codec selector back at "Set Codec".
// A refused file (no audio, or unreadable) leaves no input behind.
InputVerdict file_input_check(JobDraft& draft, const QString& path, const MediaReport& report);

// The path a drop brings in: the first dropped local path; nothing for a folder (ignored silently)
// or for anything that is not a local file.
std::optional<QString> dropped_input(const QList<QUrl>& urls);

// Rebuilds t_info and the track table for the current input from its report (kept in the draft).
void track_counter(JobDraft& draft, const MediaReport& report);

// The codec selector's action on a draft whose `encoder` was just set: single-job mode, a fresh
// track table and, when a codec is chosen, the proposed output in file_output and its name in
// autosavefilename. `configured_output` is config.ini's output folder.
void encoder_changed(JobDraft& draft, const MediaReport& report, const QString& configured_output);

}  // namespace sonabrel
