#pragma once

#include <QtGlobal>

namespace sonabrel {

// A byte buffer for a large, short-lived read (megabytes, read once and dropped). On Linux it is a
// mapping of its own, advised for huge pages: on some virtual machines the first touch of fresh
// memory costs a hundred times more 4 KiB at a time than 2 MiB at a time (a 7 MB buffer held a
// read for about 50 ms). Elsewhere, or when no mapping can be had, it is plain heap memory.
class LargeBuffer {
public:
    // `size` bytes, not initialised; data() is null when the memory cannot be had.
    explicit LargeBuffer(qsizetype size);
    ~LargeBuffer();
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    char* data() const { return data_; }
    qsizetype size() const { return size_; }

private:
    char* data_ = nullptr;
    qsizetype size_ = 0;
    qsizetype mapped_ = 0;  // the mapping's length; 0 for heap memory
};

}  // namespace sonabrel
