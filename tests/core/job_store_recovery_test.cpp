// A cut or damaged job store: every job line whose record still stands whole is read back; the
// store's reader refuses the file, the recovery lists what it can.

#include "core/commands/job_line.h"
#include "core/queue/job_store_format.h"

#include <gtest/gtest.h>
#include <cstdio>

using namespace sonabrel;

namespace {

// Twelve job lines as Add to Jobs List writes them, of a realistic length (about 330 bytes).
QStringList twelve_jobs() {
    QStringList lines;
    for (int n = 0; n < 12; ++n) {
        const QString input = QStringLiteral("/videos/Holiday %1 (2019) – Ünïcødé.mkv").arg(n);
        const QString output =
            QStringLiteral("/videos/Holiday %1 (2019) – Ünïcødé.[Audio#1][eng][delay 0ms][chnl 6].ac3")
                .arg(n);
        const QString command = QStringLiteral(
                                    "\"\"/usr/bin/ffmpeg\" -y -analyzeduration 100M -probesize 50M -i \"%1\" "
                                    "-map 0:a:0 -c:a ac3 -b:a 640k -sn -vn -map_chapters -1 "
                                    "-map_metadata -1 \"%2\" -v error -hide_banner -stats")
                                    .arg(input, output);
        lines << make_job_line(QStringLiteral("AC3"), input.section(QLatin1Char('/'), -1), command,
                               81234.0 + n, output);
    }
    return lines;
}

struct Record {
    qsizetype start;  // its opcode
    qsizetype text_end;
};

// Where each line's record stands in the encoded store (the lines are distinct, so each text is
// found once).
QList<Record> records(const QByteArray& store, const QStringList& lines) {
    QList<Record> found;
    for (const QString& line : lines) {
        const QByteArray text = line.toUtf8();
        const qsizetype at = store.indexOf(text);
        const int width = text.size() <= 255 ? 1 : 4;
        found.append({at - 1 - width, at + text.size()});
    }
    return found;
}

}  // namespace

// The store cut at every 97th byte: each cut keeps exactly the lines whose text ends before it.
TEST(JobStoreRecovery, EveryCutKeepsTheLinesThatStandWholeBeforeIt) {
    const QStringList lines = twelve_jobs();
    const QByteArray store = *encode_job_store(lines);
    const QList<Record> at = records(store, lines);
    int cuts = 0;
    int whole_lines = 0;
    int recovered_lines = 0;
    for (qsizetype cut = 97; cut < store.size(); cut += 97) {
        SCOPED_TRACE(cut);
        const QByteArray damaged = store.left(cut);
        EXPECT_FALSE(decode_job_store(damaged).ok());
        QStringList expected;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (at[i].text_end <= cut) {
                expected << lines[i];
            }
        }
        const JobStoreRecovery recovery = recover_job_lines(damaged);
        EXPECT_EQ(recovery.lines, expected);
        EXPECT_GE(recovery.unread_bytes, 0);
        EXPECT_LT(recovery.unread_bytes, cut);
        ++cuts;
        whole_lines += int(expected.size());
        recovered_lines += int(recovery.lines.size());
    }
    EXPECT_EQ(cuts, int(store.size() / 97));
    std::printf("%d cuts of a %d-job store of %lld bytes hold %d whole job lines; %d recovered\n", cuts,
                int(lines.size()), static_cast<long long>(store.size()), whole_lines, recovered_lines);
}

// Bytes flipped where the format's structure lies: only a line whose own record is broken is lost.
TEST(JobStoreRecovery, AFlippedByteLosesAtMostTheLineItBreaks) {
    const QStringList lines = twelve_jobs();
    const QByteArray store = *encode_job_store(lines);
    const QList<Record> at = records(store, lines);
    struct Case {
        const char* name;
        qsizetype offset;
        int lost;  // index of the line lost, -1 for none
    };
    const QList<Case> cases{
        {"header", 0, -1},
        {"version", 1, -1},
        {"frame header", 2, -1},
        {"mark", 11, -1},
        {"opcode of the fifth line", at[4].start, 4},
        {"length of the fifth line", at[4].start + 1, 4},
        {"a letter of the fifth line", at[4].text_end - 3, 4},
        {"memo after the fifth line", at[4].text_end, 4},
        {"memo after the last line", at[11].text_end, 11},
        {"list end", store.size() - 3, -1},
        {"stop byte", store.size() - 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray damaged = store;
        damaged[c.offset] = char(~quint8(damaged[c.offset]));
        ASSERT_FALSE(decode_job_store(damaged).ok());
        QStringList expected = lines;
        if (c.lost >= 0) {
            expected.removeAt(c.lost);
        }
        const JobStoreRecovery recovery = recover_job_lines(damaged);
        EXPECT_EQ(recovery.lines, expected);
        EXPECT_GE(recovery.unread_bytes, 1);
    }
}

// Bytes that are no store at all give nothing, and say how many could not be read.
TEST(JobStoreRecovery, BytesThatHoldNoLineRecoverNothing) {
    for (const QByteArray& bytes :
         {QByteArray("not a job list"), QByteArray::fromHex("80059500"), QByteArray()}) {
        const JobStoreRecovery recovery = recover_job_lines(bytes);
        EXPECT_TRUE(recovery.lines.isEmpty());
        EXPECT_LE(recovery.unread_bytes, bytes.size());
    }
    EXPECT_EQ(recover_job_lines(QByteArray("not a job list")).unread_bytes, 14);
}
