/*
 * Composes the fixed text around a job's tool output and adds it as the run moves on. The banner
 * goes in at once, while the info line and the verdict wait for the run's tools_started and judged
 * signals.
 */
#include "core/jobs/single_job_text.h"

#include "core/util/quoting.h"

namespace sonabrel {

QString progress_banner() {
    const QString wing = QStringLiteral(" -").repeated(16);
    return wing + QStringLiteral(" Encode Started") + wing + QStringLiteral(" \n\n");
}

QString job_info_text(const JobSetup& setup) {
    const QString separator = separator_line();
    const QString via = setup.piped ? QStringLiteral(" by piping to external encoder: ")
                                    : QStringLiteral(" with internal encoder: ");
    const QString info = QStringLiteral("Encoding ") + quoted(setup.input) + QStringLiteral(" via ") +
                         QStringLiteral("\"FFMPEG\"") + via + quoted(setup.codec);
    return QLatin1Char('\n') + separator + QLatin1Char('\n') + info + QLatin1Char('\n') + separator +
           QStringLiteral("\n\n\n");
}

void add_single_job_text(JobRun& run) {
    run.add_text(progress_banner());
    // The run is both sender and context object, so the connections end with it and the captured
    // reference cannot outlive it. The setup is read when the signal comes, not now.
    QObject::connect(&run, &JobRun::tools_started, &run,
                     [&run] { run.add_text(job_info_text(run.setup())); });
    QObject::connect(&run, &JobRun::judged, &run,
                     [&run](const Verdict& verdict, const QString& stage_failure) {
                         // Added before the verdict's text, so the failed tool is named above the
                         // framed outcome.
                         if (!stage_failure.isEmpty() && run.tracker().last_line_was_progress()) {
                             // The tools said nothing about it: say which one failed.
                             run.add_text(stage_failure + QLatin1Char('\n'));
                         }
                         run.add_text(verdict.text);
                     });
}

}  // namespace sonabrel
