// The media probe on any bytes (mutated MP4, MKV, WAV, ... files): the report built from what
// libmediainfo says, and every label, tag and stream text the program makes of it, never crash
// or overflow. The bytes are written to a file, as the program only probes files.
#include "core/commands/batch_job.h"
#include "core/source/mediainfo_probe.h"
#include "core/source/name_tags.h"
#include "core/source/stream_blocks.h"
#include "core/source/stream_menu.h"
#include "fuzz_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace sonabrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // On a memory file system where there is one: the target writes a file per input.
    static QTemporaryDir folder(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/sonabrel-fuzz-XXXXXX")
                                                          : QDir::tempPath() + QStringLiteral("/sonabrel-fuzz-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("input.media"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const MediaReport report = MediaInfoProbe().probe(path);
    FUZZ_CHECK(report.readable);
    stream_menu(report);
    stream_blocks_text(report);
    for (int i = 0; i < report.audio.size(); ++i) {
        const AudioTrackReport& track = report.audio[i];
        language_element(track);
        delay_element(track, path);
        channel_element(track);
        job_duration_text(reported_duration(&track));
        batch_name_tags(report, i, i + 1, path);
    }
    return 0;
}
