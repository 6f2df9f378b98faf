/*
 * Decides how a finished job is judged and composes the text for it. judge_job() first asks
 * stage_failure() whether a started tool crashed or ended with a non-zero status; if so, it calls
 * judge_run() as if the last line had not been a progress line, which leads to Failed. Otherwise
 * the tracker's last line and percentage, together with the presence of the output, choose the
 * outcome. The result is only returned as a Verdict: showing the box and writing the log are left
 * to the caller.
 */
#include "core/jobs/run_verdict.h"

#include "core/jobs/progress.h"
#include "core/process/pipeline.h"
#include "core/util/translation.h"

#include <QCoreApplication>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(RunVerdictText)

QString separator_line() {
    return QString(62, QLatin1Char('-'));
}

Verdict judge_run(bool last_line_was_progress, double percent, bool output_exists,
                  const QString& quoted_output, const QString& codec, const QString& input_stem,
                  const QString& cause_words) {
    const QString framed = QStringLiteral("\n") + separator_line() + QStringLiteral("\n");
    Verdict verdict;
    // bar_value() drops the decimals, so 99.0 passes and 98.9 fails. Both conditions must hold: an
    // error message after a line at 100 percent still fails the job.
    if (last_line_was_progress && bar_value(percent) >= 99) {
        if (!output_exists) {
            verdict.outcome = VerdictOutcome::OutputMissing;
            verdict.text = framed;
            verdict.box_title = RunVerdictText::tr("Error!");
            verdict.box_text = RunVerdictText::tr("There was an error in job:") + QStringLiteral("\n\n\"") + RunVerdictText::tr("Codec : ") +
                               codec + QStringLiteral("  |  ") + input_stem + QStringLiteral("\"\n\n") +
                               RunVerdictText::tr(" Please run job with program in debug mode");
            // Returns before write_log is set, so this outcome asks for no job log.
            return verdict;
        }
        verdict.outcome = VerdictOutcome::Completed;
        // The verdict's text ends the job's log, which stays in English; the boxes are translated.
        verdict.text = framed + QStringLiteral("Job Completed!\n\nOutput file is: \n") + quoted_output + framed;
    } else {
        verdict.outcome = VerdictOutcome::Failed;
        // The cause in plain words first; FFmpeg's own lines above and the advice below stay as they are.
        const QString cause = cause_words.isEmpty() ? QString() : cause_words + QStringLiteral("\n");
        verdict.text = framed + cause +
                       QStringLiteral("\nThere was an error, run the job in debug mode to troubleshoot\n") + framed;
    }
    verdict.write_log = true;
    return verdict;
}

Verdict judge_run(const ProgressTracker& tracker, bool output_exists, const QString& quoted_output,
                  const QString& codec, const QString& input_stem, const QString& cause_words) {
    return judge_run(tracker.last_line_was_progress(), tracker.percent(), output_exists, quoted_output, codec,
                     input_stem, cause_words);
}

// A line of the job's text and log, in English like the rest of them.
QString stage_failure(const PipelineResult& result) {
    // Stages are taken in their stored order and the first failure is reported; later ones are not
    // named.
    for (const StageExit& stage : result.stages) {
        if (!stage.started) {
            continue;
        }
        // Tested before the exit code, so a crashed stage gets the signal wording whatever code it
        // carries.
        if (stage.crashed) {
            return QStringLiteral("\"%1\" was ended by a signal").arg(stage.program);
        }
        if (stage.exit_code != 0) {
            return QStringLiteral("\"%1\" ended with exit status %2").arg(stage.program).arg(stage.exit_code);
        }
    }
    return {};
}

Verdict judge_job(const ProgressTracker& tracker, const PipelineResult& result, bool output_exists,
                  const QString& quoted_output, const QString& codec, const QString& input_stem,
                  const QString& cause_words) {
    // Only whether there is a failure text counts here; the text itself does not go into the
    // verdict. With false passed on, neither 100 percent nor an existing output can make the job
    // Completed.
    if (!stage_failure(result).isEmpty()) {
        return judge_run(false, tracker.percent(), output_exists, quoted_output, codec, input_stem,
                         cause_words);
    }
    return judge_run(tracker, output_exists, quoted_output, codec, input_stem, cause_words);
}

}  // namespace sonabrel
