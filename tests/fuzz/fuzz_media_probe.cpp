// The media probe on any bytes (mutated MP4, MKV, WAV, ... files): the report built from what
// libmediainfo says, and every label, tag and stream text the program makes of it, never crash
// or overflow. The bytes are written to a file, as the program only probes files.
//
// The program parses files in its media reader, whose address space is limited: a file that makes
// the library ask for more memory is refused there, not a fault. The sanitizer's address space
// cannot be limited, so here the same limit stands on the heap: an allocation by operator new that
// would take it past kProbeMemoryLimitMb fails as it would in the reader.
#include "core/commands/batch_job.h"
#include "core/source/mediainfo_probe.h"
#include "core/source/name_tags.h"
#include "core/source/stream_blocks.h"
#include "core/source/stream_menu.h"
#include "fuzz_check.h"

#include <sanitizer/allocator_interface.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <new>

using namespace sonabrel;

namespace {

void* allocate_within_limit(std::size_t size, std::size_t alignment = 0) {
    constexpr std::size_t kLimit = kProbeMemoryLimitMb * 1024 * 1024;
    const std::size_t taken = __sanitizer_get_current_allocated_bytes();
    if (size > kLimit || taken > kLimit - size) {
        return nullptr;
    }
    if (alignment > alignof(std::max_align_t)) {
        return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* allocate_or_throw(std::size_t size, std::size_t alignment = 0) {
    if (void* memory = allocate_within_limit(size, alignment)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

// Every form, so that none of the sanitizer's own comes in beside them.
void* operator new(std::size_t size) {
    return allocate_or_throw(size);
}
void* operator new[](std::size_t size) {
    return allocate_or_throw(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_within_limit(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate_within_limit(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate_or_throw(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocate_or_throw(size, std::size_t(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate_within_limit(size, std::size_t(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocate_within_limit(size, std::size_t(alignment));
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // On a memory file system where there is one: the target writes a file per input.
    static QTemporaryDir folder(QDir("/dev/shm").exists()
                                    ? QStringLiteral("/dev/shm/sonabrel-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/sonabrel-fuzz-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("input.media"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    bool ran_out = false;
    const MediaReport report = probe_within_memory(path, &ran_out);
    FUZZ_CHECK(report.readable || ran_out);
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
