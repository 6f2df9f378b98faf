#pragma once

#include <QString>

namespace sonabrel {

class ProgressTracker;
struct PipelineResult;

// The 62 hyphens that frame the info line and the verdict in the progress text.
QString separator_line();

enum class VerdictOutcome {
    Completed,      // last line a progress line, at least 99 percent, output present
    OutputMissing,  // progress complete but no output file: error box, window destroyed, tree killed
    Failed,         // anything else: the error text in the window
};

struct Verdict {
    VerdictOutcome outcome = VerdictOutcome::Failed;
    // What is appended to the progress text: the separators and the outcome's text (for
    // OutputMissing only the first separator, since the window goes away).
    QString text;
    // The error box for OutputMissing (title "Error!"); empty otherwise.
    QString box_title;
    QString box_text;
    // Completed and Failed write the job log and end with complete_or_not "complete".
    bool write_log = false;
};

// The judgement at the end of a single or auto run. `quoted_output` is the output path in double
// quotes as the window shows it; `codec` the job's codec label; `input_stem` the input's file name
// without its last suffix. `cause_words`: the failure's cause in plain words (failure_words.h), put
// above the advice when the job failed; empty when the cause is not known.
Verdict judge_run(bool last_line_was_progress, double percent, bool output_exists,
                  const QString& quoted_output, const QString& codec, const QString& input_stem,
                  const QString& cause_words = {});
Verdict judge_run(const ProgressTracker& tracker, bool output_exists, const QString& quoted_output,
                  const QString& codec, const QString& input_stem, const QString& cause_words = {});

// Why the tools failed on their own account, as a line for the progress text: the first stage that
// was ended by a signal or ended with a non-zero status. Empty when every stage that ran ended
// with status 0.
QString stage_failure(const PipelineResult& result);

// The verdict of a whole run: judge_run(), except that a stage failure (stage_failure()) always
// fails the job, even when the progress looked complete (a track without duration always shows
// 100 percent, so a tool killed from outside would otherwise pass).
Verdict judge_job(const ProgressTracker& tracker, const PipelineResult& result, bool output_exists,
                  const QString& quoted_output, const QString& codec, const QString& input_stem,
                  const QString& cause_words = {});

}  // namespace sonabrel
