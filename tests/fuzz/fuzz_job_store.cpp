// Runtime/jobs.dat as any bytes on disk, and job lines with any text: the store reader never crashes
// and answers lines or an error; lines it reads encode to a store that reads back the same lines;
// the field readers of a job line never crash on any line.
#include "core/commands/job_line.h"
#include "core/queue/job_store_format.h"
#include "fuzz_check.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace sonabrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const bool as_lines = provider.ConsumeBool();
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    QStringList lines;
    if (as_lines) {
        lines = QString::fromUtf8(rest.data(), qsizetype(rest.size())).split(QLatin1Char('\n'));
    } else {
        const JobStoreContents contents = decode_job_store(QByteArrayView(rest.data(), qsizetype(rest.size())));
        FUZZ_CHECK(contents.ok() != !contents.error.isEmpty());
        if (!contents.ok()) {
            return 0;
        }
        lines = *contents.lines;
    }
    const std::optional<QByteArray> encoded = encode_job_store(lines);
    FUZZ_CHECK(encoded.has_value());
    const JobStoreContents read_back = decode_job_store(*encoded);
    FUZZ_CHECK(read_back.ok() && *read_back.lines == lines);
    for (const QString& line : lines) {
        job_command(line);
        job_duration(line);
        job_input_name(line);
        job_codec(line);
        job_output_path(line);
    }
    return 0;
}
