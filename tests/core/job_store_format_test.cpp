#include "core/queue/job_store_format.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>

using namespace sonabrel;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray le(quint64 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        out.append(char((value >> (8 * i)) & 0xFF));
    }
    return out;
}

QByteArray frame(const QByteArray& body) {
    return hex("95") + le(quint64(body.size()), 8) + body;
}

// A line of exactly `bytes` UTF-8 bytes, different for each `seed`.
QString line_of(int bytes, int seed = 0) {
    QString text = QStringLiteral("Codec: AC3 #%1 ").arg(seed);
    text += QString(bytes - text.size(), QLatin1Char('x'));
    return text;
}

QByteArray encoded(const QStringList& lines) {
    const auto bytes = encode_job_store(lines);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(QByteArray());
}

void expect_reads_back(const QByteArray& bytes, const QStringList& lines) {
    const JobStoreContents read = decode_job_store(bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(*read.lines, lines);
}

}  // namespace

TEST(JobStoreFormat, SmallQueuesHaveTheirExactBytes) {
    const QByteArray body1 = hex("8C 01") + "a" + hex("94 85 94 2E");
    const QByteArray body2 = hex("8C 01") + "a" + hex("94 8C 02") + "bc" + hex("94 86 94 2E");
    const QByteArray body3 =
        hex("8C 01") + "a" + hex("94 8C 02") + "bc" + hex("94 8C 03") + "def" + hex("94 87 94 2E");
    const QByteArray body4 = hex("28 8C 01") + "a" + hex("94 8C 02") + "bc" + hex("94 8C 03") + "def" +
                             hex("94 8C 01") + "g" + hex("94 74 94 2E");
    const std::pair<QStringList, QByteArray> cases[] = {
        {{}, hex("80 05 29 2E")},
        {{"a"}, hex("80 05") + frame(body1)},
        {{"a", "bc"}, hex("80 05") + frame(body2)},
        {{"a", "bc", "def"}, hex("80 05") + frame(body3)},
        {{"a", "bc", "def", "g"}, hex("80 05") + frame(body4)},
        {{""}, hex("80 05") + frame(hex("8C 00 94 85 94 2E"))},
    };
    for (const auto& [lines, bytes] : cases) {
        EXPECT_EQ(encoded(lines).toHex(' '), bytes.toHex(' ')) << lines.size() << " lines";
        expect_reads_back(bytes, lines);
    }
}

TEST(JobStoreFormat, OneLineOf200BytesIs217Bytes) {
    const QString line = line_of(200);
    const QByteArray bytes = encoded({line});
    ASSERT_EQ(bytes.size(), 217);
    EXPECT_EQ(bytes.left(13).toHex(' '), QByteArray("80 05 95 ce 00 00 00 00 00 00 00 8c c8"));
    EXPECT_EQ(bytes.mid(13, 200), line.toUtf8());
    EXPECT_EQ(bytes.right(4).toHex(' '), QByteArray("94 85 94 2e"));
}

TEST(JobStoreFormat, LengthsCountUtf8BytesAndPickTheStringForm) {
    struct Case {
        QString line;
        QByteArray record_head;  // the record's opcode and length bytes, after the frame header
    };
    const QString accented = QString(150, QChar(0x00E9));  // 150 characters, 300 bytes
    const Case cases[] = {
        {line_of(255), hex("8C FF")},
        {line_of(256), hex("58 00 01 00 00")},
        {accented, hex("58 2C 01 00 00")},
        {QString(85, QChar(0x00E9)), hex("8C AA")},  // 85 characters, 170 bytes
    };
    for (const Case& c : cases) {
        const QByteArray bytes = encoded({c.line});
        EXPECT_EQ(bytes.mid(11, c.record_head.size()).toHex(' '), c.record_head.toHex(' '));
        EXPECT_EQ(bytes.mid(11 + c.record_head.size(), c.line.toUtf8().size()), c.line.toUtf8());
        expect_reads_back(bytes, {c.line});
    }
}

TEST(JobStoreFormat, AHundredLinesOf700BytesMakeTwoFramesSplitAfterThe93rd) {
    QStringList lines;
    for (int i = 0; i < 100; ++i) {
        lines.append(line_of(700, i));
    }
    const QByteArray bytes = encoded(lines);
    const qsizetype record = 1 + 4 + 700 + 1;
    const qsizetype first = 1 + 93 * record;          // mark and 93 lines: 65,659 bytes
    const qsizetype second = 7 * record + 1 + 1 + 1;  // 7 lines, list end, memo, stop
    ASSERT_EQ(bytes.size(), 2 + 9 + first + 9 + second);
    EXPECT_EQ(bytes.mid(2, 9), hex("95") + le(first, 8));
    EXPECT_EQ(bytes.at(11), char(0x28));
    EXPECT_EQ(bytes.mid(2 + 9 + first, 9), hex("95") + le(second, 8));
    EXPECT_EQ(bytes.mid(2 + 9 + first + 9, 5), hex("58") + le(700, 4));
    EXPECT_EQ(bytes.right(4).toHex(' '), QByteArray("94 74 94 2e"));
    expect_reads_back(bytes, lines);
}

TEST(JobStoreFormat, LinesOf64KiBOrMoreStandBareBetweenFrames) {
    const QString big = line_of(70000);
    const QString big2 = line_of(65536, 2);
    const QByteArray big_record = hex("58") + le(70000, 4) + big.toUtf8();
    const QByteArray big2_record = hex("58") + le(65536, 4) + big2.toUtf8();
    const std::pair<QStringList, QByteArray> cases[] = {
        // One line: nothing before it, its memo marker opens the only frame.
        {{big}, hex("80 05") + big_record + frame(hex("94 85 94 2E"))},
        // Two big lines: the lone memo marker between them is too small for a frame header.
        {{big, big2}, hex("80 05") + big_record + hex("94") + big2_record + frame(hex("94 86 94 2E"))},
        // Four lines starting with a big one: the lone mark stands bare.
        {{big, "a", "b", "c"},
         hex("80 05 28") + big_record +
             frame(hex("94 8C 01") + "a" + hex("94 8C 01") + "b" + hex("94 8C 01") + "c" +
                   hex("94 74 94 2E"))},
        // A short line first: its frame closes before the bare record.
        {{"a", big},
         hex("80 05") + frame(hex("8C 01") + "a" + hex("94")) + big_record + frame(hex("94 86 94 2E"))},
    };
    for (const auto& [lines, bytes] : cases) {
        const QByteArray written = encoded(lines);
        EXPECT_EQ(written.size(), bytes.size());
        EXPECT_TRUE(written == bytes) << lines.size() << " lines";
        expect_reads_back(bytes, lines);
    }
}

TEST(JobStoreFormat, ReaderAcceptsEveryFramingOfTheSameBody) {
    // The body of four lines, record by record (a frame never splits a record).
    const QList<QByteArray> records = {
        hex("28"), hex("8C 01") + "a", hex("94"), hex("8C 02") + "bc", hex("94"), hex("8C 03") + "def",
        hex("94"), hex("8C 01") + "g", hex("94"), hex("74"),           hex("94"), hex("2E")};
    const QStringList lines = {"a", "bc", "def", "g"};
    // No frames at all, one frame, a frame per record, frames mixed with bare records.
    const QByteArray body = records.join();
    expect_reads_back(hex("80 05") + body, lines);
    expect_reads_back(hex("80 05") + frame(body), lines);
    QByteArray per_record = hex("80 05");
    QByteArray mixed = hex("80 05");
    for (qsizetype i = 0; i < records.size(); ++i) {
        per_record += frame(records.at(i));
        mixed += i % 3 == 0 ? frame(records.at(i)) : records.at(i);
    }
    expect_reads_back(per_record, lines);
    expect_reads_back(mixed, lines);
    // Every list end is accepted, with or without a mark.
    expect_reads_back(hex("80 05 29 94 2E"), {});
    expect_reads_back(hex("80 05 8C 01") + "a" + hex("94 28 74 94 2E"), {"a"});
    // Reading ends at the stop byte.
    expect_reads_back(hex("80 05 29 2E 00 FF"), {});
}

TEST(JobStoreFormat, EveryTruncationIsAnErrorNeverACrash) {
    QStringList lines = {"a", line_of(300), QString(100, QChar(0x00E9)), "", line_of(255, 3)};
    const QByteArray stores[] = {encoded({}), encoded({"a"}), encoded(lines), encoded({line_of(70000)})};
    for (const QByteArray& store : stores) {
        ASSERT_TRUE(decode_job_store(store).ok());
        // Every prefix of the small stores; the big one every 97th length and around its edges.
        for (qsizetype length = 0; length < store.size(); ++length) {
            if (store.size() > 5000 && length % 97 != 0 && length > 20 && length < store.size() - 20) {
                continue;
            }
            const JobStoreContents read = decode_job_store(QByteArrayView(store.constData(), length));
            EXPECT_FALSE(read.ok()) << "length " << length << " of " << store.size();
            EXPECT_FALSE(read.error.isEmpty());
        }
    }
}

TEST(JobStoreFormat, DamagedStoresAreErrorsNeverCrashes) {
    const QByteArray good = encoded({"a", "bc", "def", "g"});
    const std::pair<const char*, QByteArray> named[] = {
        {"empty", QByteArray()},
        {"other header", hex("80 04 29 2E")},
        {"text file", QByteArray("Codec: AC3  >>>>  \"a.mkv\"\n")},
        {"unknown opcode", hex("80 05 8C 01") + "a" + hex("94 5D 85 94 2E")},
        {"length past the end", hex("80 05 8C 09") + "a" + hex("94 85 94 2E")},
        {"long length past the end", hex("80 05 58 FF FF FF FF 61 2E")},
        {"frame header cut", hex("80 05 95 01 02 03")},
        {"not UTF-8", hex("80 05 8C 02 C3 28 94 85 94 2E")},
        {"no stop", hex("80 05 29 94")},
    };
    for (const auto& [name, bytes] : named) {
        const JobStoreContents read = decode_job_store(bytes);
        EXPECT_FALSE(read.ok()) << name;
        EXPECT_FALSE(read.error.isEmpty()) << name;
    }
    // Every byte of a good store set to each of a handful of values: any outcome but a crash, and a
    // store that still reads holds only text.
    const char values[] = {0x00, 0x28, 0x2E, 0x58, char(0x8C), char(0x94), char(0x95), char(0xFF)};
    for (qsizetype at = 0; at < good.size(); ++at) {
        for (char value : values) {
            QByteArray mutated = good;
            mutated[at] = value;
            const JobStoreContents read = decode_job_store(mutated);
            EXPECT_TRUE(read.ok() || !read.error.isEmpty());
        }
    }
    QRandomGenerator random(1234);
    for (int round = 0; round < 2000; ++round) {
        QByteArray noise = hex("80 05");
        const int length = int(random.bounded(64));
        for (int i = 0; i < length; ++i) {
            noise.append(char(random.bounded(256)));
        }
        const JobStoreContents read = decode_job_store(noise);
        EXPECT_TRUE(read.ok() || !read.error.isEmpty());
    }
}
