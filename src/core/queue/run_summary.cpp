/*
 * Turns the counts of an ended run into the title and text of a desktop notification.
 */
#include "core/queue/run_summary.h"

#include "core/util/translation.h"

#include <QCoreApplication>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(QueueRunSummaryText)

DesktopNotice queue_run_notice(const QueueRunSummary& summary) {
    DesktopNotice notice;
    if (!summary.list_run) {
        notice.summary = QueueRunSummaryText::tr("Job finished");
    } else {
        notice.summary = summary.stopped ? QueueRunSummaryText::tr("Jobs stopped") : QueueRunSummaryText::tr("All jobs finished");
    }
    // Only a count of exactly 1 takes the singular: completed 0 and failed 0 give "0 jobs
    // completed, 0 failed", since the failed part is always added.
    notice.body =
        (summary.completed == 1 ? QueueRunSummaryText::tr("1 job completed") : QueueRunSummaryText::tr("%1 jobs completed").arg(summary.completed)) +
        QueueRunSummaryText::tr(", %1 failed").arg(summary.failed);
    if (summary.cancelled > 0) {
        notice.body += QueueRunSummaryText::tr(", %1 cancelled").arg(summary.cancelled);
    }
    return notice;
}

}  // namespace sonabrel
