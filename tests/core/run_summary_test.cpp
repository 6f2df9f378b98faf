/*
 * Runs a table of finished queue runs through queue_run_notice and compares the title and body of
 * the desktop notice.
 */
#include "core/queue/run_summary.h"

#include <gtest/gtest.h>

using namespace sonabrel;

TEST(QueueRunNotice, SaysHowTheRunEndedAndHowManyJobsCompletedAndFailed) {
    struct Case {
        QueueRunSummary summary;
        const char* title;
        const char* body;
    };
    // The body says "1 job" but "0 jobs", and names cancelled jobs only when there are some. A
    // cancelled job alone does not change the title: "Jobs stopped" needs the last flag as well.
    const Case cases[] = {
        {{3, 1, 0, true, false}, "All jobs finished", "3 jobs completed, 1 failed"},
        {{1, 0, 0, true, false}, "All jobs finished", "1 job completed, 0 failed"},
        {{0, 2, 0, true, false}, "All jobs finished", "0 jobs completed, 2 failed"},
        {{2, 0, 1, true, false}, "All jobs finished", "2 jobs completed, 0 failed, 1 cancelled"},
        {{1, 0, 1, true, true}, "Jobs stopped", "1 job completed, 0 failed, 1 cancelled"},
        {{1, 0, 0, false, false}, "Job finished", "1 job completed, 0 failed"},
        {{0, 1, 0, false, false}, "Job finished", "0 jobs completed, 1 failed"},
    };
    for (const Case& c : cases) {
        const DesktopNotice notice = queue_run_notice(c.summary);
        EXPECT_EQ(notice.summary, c.title) << c.body;
        EXPECT_EQ(notice.body, c.body);
    }
}
