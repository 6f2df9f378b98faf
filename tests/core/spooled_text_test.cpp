// The kept text of a run: bytes in memory and then in a spool file, and progress updates of which
// only the last of each run stays (as FFmpeg's own display overwrites its carriage-return lines).
#include "core/util/spooled_text.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QRandomGenerator>
#include <vector>

using namespace sonabrel;

namespace {

QByteArray written(const SpooledText& text) {
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    EXPECT_TRUE(text.write_to(device));
    return bytes;
}

// Every way of reading the text gives `expected`, and its size says as much.
void expect_text(const SpooledText& text, const QByteArray& expected) {
    EXPECT_EQ(text.size(), expected.size());
    EXPECT_EQ(text.to_bytes(), expected);
    EXPECT_EQ(written(text), expected);
}

TEST(SpooledText, ARunOfUpdatesKeepsItsLastAndOtherTextKeepsItForGood) {
    SpooledText text;
    text.append("banner\n");
    text.append_update("size= 1kB time=00:00:01.00\n");
    text.append_update("size= 2kB time=00:00:02.00\n");
    expect_text(text, "banner\nsize= 2kB time=00:00:02.00\n");
    text.append("[aac @ 0x1] warning\n");
    text.append_update("size= 3kB time=00:00:03.00\n");
    text.append_update("size= 4kB time=00:00:04.00\n");
    expect_text(text,
                "banner\nsize= 2kB time=00:00:02.00\n[aac @ 0x1] warning\nsize= 4kB time=00:00:04.00\n");
    text.append("Job Completed!\n");
    text.append_update("size= 5kB\n");
    text.append_update("x\n");
    expect_text(text,
                "banner\nsize= 2kB time=00:00:02.00\n[aac @ 0x1] warning\nsize= 4kB time=00:00:04.00\n"
                "Job Completed!\nx\n");
    text.clear();
    expect_text(text, "");
    text.append_update("after clear\n");
    expect_text(text, "after clear\n");
}

TEST(SpooledText, SnapshotsAndJoinsKeepTheUpdateTheyWereGiven) {
    SpooledText text;
    text.append("a\n");
    text.append_update("u1\n");
    const SpooledText snapshot = text;
    text.append_update("u2\n");
    expect_text(snapshot, "a\nu1\n");
    expect_text(text, "a\nu2\n");

    // A joined text's update is fixed in the join; the join's own updates come after it.
    SpooledText joined;
    joined.append_update("j0\n");
    joined.append(text);
    joined.append_update("j1\n");
    joined.append_update("j2\n");
    expect_text(joined, "j0\na\nu2\nj2\n");
    expect_text(text, "a\nu2\n");
}

// A long run of text with updates among it, past the memory limit and into the spool file, read
// back at every step against the plain bytes it must equal (copies taken on the way included).
TEST(SpooledText, UpdatesAmongTextThatSpillsToTheFileReadBackInOrder) {
    QRandomGenerator random(30);
    SpooledText text;
    QByteArray kept;     // everything settled
    QByteArray pending;  // the last update, not yet settled
    struct Taken {
        SpooledText copy;
        QByteArray expected;
    };
    std::vector<Taken> taken;
    int number = 0;
    while (kept.size() < 3 * SpooledText::kMemoryLimit) {
        const quint32 roll = random.bounded(10);
        if (roll < 6) {
            const QByteArray update = "size= " + QByteArray::number(++number) + "kB\n";
            text.append_update(update);
            pending = update;
        } else {
            // Text of any length, some of it longer than a spool piece.
            const qsizetype length = roll == 9 ? 300 * 1024 + random.bounded(1000) : random.bounded(200) + 1;
            const QByteArray line = QByteArray(length - 1, char('a' + number % 26)) + '\n';
            ++number;
            text.append(line);
            kept += pending + line;
            pending.clear();
        }
        if (random.bounded(40) == 0) {
            taken.push_back(Taken{text, kept + pending});
        }
    }
    expect_text(text, kept + pending);
    ASSERT_FALSE(taken.empty());
    for (const Taken& copy : taken) {
        expect_text(copy.copy, copy.expected);
    }
}

}  // namespace
