// FFmpeg's merged output as it arrives, in reads of any size: the line splitter and the progress
// reader never crash or overflow, every line end ends exactly one line whatever the bytes around
// it (invalid UTF-8 included), and the lines do not depend on where the reads were cut.
#include "core/jobs/progress.h"
#include "core/process/line_splitter.h"
#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>

using namespace sonabrel;

namespace {

QStringList split(const QByteArray& bytes, const std::vector<size_t>& cuts) {
    LineSplitter splitter;
    QStringList lines;
    size_t at = 0;
    for (size_t cut : cuts) {
        const size_t length = std::min(cut, size_t(bytes.size()) - at);
        lines << splitter.feed(bytes.mid(qsizetype(at), qsizetype(length)));
        at += length;
    }
    lines << splitter.feed(bytes.mid(qsizetype(at)));
    lines << splitter.finish();
    return lines;
}

// Line ends in the bytes (CR LF counts once), plus a last line without one.
qsizetype expected_lines(const QByteArray& bytes) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            ++count;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else if (bytes[i] == '\n') {
            ++count;
        }
    }
    const bool open_end = !bytes.isEmpty() && bytes.back() != '\n' && bytes.back() != '\r';
    return count + (open_end ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    std::optional<double> duration;
    switch (provider.ConsumeIntegralInRange(0, 2)) {
    case 0:
        break;
    case 1:
        // Any duration MediaInfo could report: a finite number, however odd.
        if (const double value = provider.ConsumeFloatingPoint<double>(); std::isfinite(value)) {
            duration = value;
        }
        break;
    default:
        duration = double(provider.ConsumeIntegralInRange<int64_t>(0, 10'000'000));
        break;
    }
    std::vector<size_t> cuts(provider.ConsumeIntegralInRange<size_t>(0, 8));
    for (size_t& cut : cuts) {
        cut = provider.ConsumeIntegralInRange<size_t>(0, 64);
    }
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));

    const QStringList lines = split(bytes, cuts);
    FUZZ_CHECK(lines.size() == expected_lines(bytes));
    FUZZ_CHECK(lines == split(bytes, {}));

    ProgressTracker tracker(duration);
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
        // UBSan watches the conversions from time to percent to bar.
        tracker.feed(line);
        tracker.bar();
        display_text(line);
        time_field_milliseconds(line);
    }
    return 0;
}
