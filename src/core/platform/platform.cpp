#include "core/platform/platform.h"

#include <QDir>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace sonabrel::platform {

QString executable_suffix() {
#ifdef Q_OS_WIN
    return QStringLiteral(".exe");
#else
    return QString();
#endif
}

QString ffmpeg_display_name() {
    return QStringLiteral("ffmpeg") + executable_suffix();
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void keep_freed_memory_for_reuse() {
#ifdef __GLIBC__
    // Free memory at the top of the heap goes back to the system only beyond this; a 10,000-job
    // queue is about 14 MB of text, held twice while a changed store replaces it.
    constexpr int kKeptFree = 32 << 20;
    // Blocks from this size up get mappings of their own, which go back as soon as they are freed.
    // Setting it also stops the library from raising both bounds on its own as it goes.
    constexpr int kOwnMappingFrom = 1 << 20;
    ::mallopt(M_TRIM_THRESHOLD, kKeptFree);
    ::mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
}

void return_freed_memory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

}  // namespace sonabrel::platform
