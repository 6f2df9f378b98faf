#include "core/util/large_buffer.h"

#include <cstdlib>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace sonabrel {

namespace {

#ifdef Q_OS_LINUX
// Below this a mapping of its own gains nothing over the heap.
constexpr qsizetype kMappedFrom = qsizetype(1) << 20;
// A mapping whose length is a multiple of the huge page size is placed on that boundary by the
// kernel, so all of it can be huge pages.
constexpr qsizetype kHugePage = qsizetype(2) << 20;
#endif

}  // namespace

LargeBuffer::LargeBuffer(qsizetype size) : size_(size) {
    if (size <= 0) {
        size_ = 0;
        return;
    }
#ifdef Q_OS_LINUX
    if (size >= kMappedFrom) {
        const qsizetype length = (size + kHugePage - 1) / kHugePage * kHugePage;
        void* memory =
            ::mmap(nullptr, size_t(length), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory != MAP_FAILED) {
            // Only advice: where huge pages are off, the buffer works the same, a page at a time.
            ::madvise(memory, size_t(length), MADV_HUGEPAGE);
            data_ = static_cast<char*>(memory);
            mapped_ = length;
            return;
        }
    }
#endif
    data_ = static_cast<char*>(std::malloc(size_t(size)));
    if (!data_) {
        size_ = 0;
    }
}

LargeBuffer::~LargeBuffer() {
#ifdef Q_OS_LINUX
    if (mapped_ > 0) {
        ::munmap(data_, size_t(mapped_));
        return;
    }
#endif
    std::free(data_);
}

}  // namespace sonabrel
