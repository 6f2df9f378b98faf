// The text of a queue run: jobs that run at once write into their own pieces, and the log holds
// each job's text whole, in the order the jobs started, a list run setting off a job that ended with
// its completion banner.
#include "core/queue/queue_run_text.h"

#include <gtest/gtest.h>

using namespace sonabrel;

namespace {

TEST(QueueRunText, JobsRunningAtOnceAreLoggedWholeInTheOrderTheyStarted) {
    QueueRunText text;
    text.begin(true, 2);
    QString set_off;
    const int first = text.open(0, &set_off);
    EXPECT_TRUE(set_off.isEmpty());
    const int second = text.open(1, &set_off);
    EXPECT_TRUE(set_off.isEmpty());
    text.add(first, QueueRunText::job_opening("\"a.wav\"", "AC3"));
    text.add(second, QueueRunText::job_opening("\"b.wav\"", "AC3"));
    text.add(first, "a line\n");
    text.add(second, "b line\n");
    // The second job ends first, saved; its text waits for the first one's.
    text.add(second, QueueRunText::saved_output("/out/b.ac3"));
    text.add(second, text.completion());
    text.close(second, 1, true);
    const QString a = QueueRunText::job_opening("\"a.wav\"", "AC3") + "a line\n";
    const QString b = QueueRunText::job_opening("\"b.wav\"", "AC3") + "b line\n" +
                      "\nSaved Output to:\n\"/out/b.ac3\"\n" + queue_completed_banner();
    EXPECT_EQ(text.text(), a + b);

    // Slot 1 starts its next job set off from the saved one, in the block and in the log.
    const int third = text.open(1, &set_off);
    EXPECT_EQ(set_off, "\n\n\n");
    text.add(third, "c\n");
    text.close(first, 0, false);
    text.close(third, 1, false);
    EXPECT_EQ(text.text(), a + b + "\n\n\n" + "c\n");
    EXPECT_EQ(text.log_text().to_bytes(), (a + b + "\n\n\n" + "c\n").toUtf8());
}

TEST(QueueRunText, ASingleRunEndsWithBlankLinesAndSetsNothingOff) {
    QueueRunText text;
    text.begin(false, 1);
    QString set_off;
    const int only = text.open(0, &set_off);
    text.add(only, QueueRunText::job_opening("\"none.wav\"", "AC3"));
    text.add(only, QueueRunText::saved_output("/o.ac3"));
    text.add(only, text.completion());
    text.close(only, 0, true);
    EXPECT_TRUE(
        text.text().startsWith(queue_started_banner() + "Encoding: \"none.wav\" with codec [AC3]\n\n"));
    EXPECT_TRUE(text.text().endsWith("\nSaved Output to:\n\"/o.ac3\"\n" + queue_completed_banner() + "\n\n"));
    text.open(0, &set_off);
    EXPECT_TRUE(set_off.isEmpty());
}

// Two jobs at once, each flooding progress updates: each job's piece keeps the last update of each
// of its runs, also when the run is still going as the other job's text is read or logged.
TEST(QueueRunText, EachJobKeepsTheLastOfEachRunOfItsProgressUpdates) {
    QueueRunText text;
    text.begin(true, 2);
    QString set_off;
    const int first = text.open(0, &set_off);
    const int second = text.open(1, &set_off);
    for (int i = 1; i <= 1000; ++i) {
        text.add(first, QStringLiteral("size= %1kB a\n").arg(i), true);
        text.add(second, QStringLiteral("size= %1kB b\n").arg(i), true);
    }
    EXPECT_EQ(text.text(), "size= 1000kB a\nsize= 1000kB b\n");
    text.add(first, "warning a\n");
    text.add(second, "size= 1001kB b\n", true);
    text.close(second, 1, false);
    EXPECT_EQ(text.text(), "size= 1000kB a\nwarning a\nsize= 1001kB b\n");
    text.add(first, "size= 2000kB a\n", true);
    text.add(first, "size= 2001kB a\n", true);
    text.close(first, 0, false);
    EXPECT_EQ(text.log_text().to_bytes(), "size= 1000kB a\nwarning a\nsize= 2001kB a\nsize= 1001kB b\n");
}

}  // namespace
