#pragma once

// What a fuzz target asserts: a broken rule prints where and why, then aborts so that libFuzzer
// keeps the input that broke it.
#include <QString>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: rule broken: %s\n", __FILE__, __LINE__, #condition);    \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)

namespace sonabrel::fuzz {

// UTF-16 text straight from the bytes: every code unit is reachable, lone surrogates included.
inline QString utf16_from(const std::string& bytes) {
    return QString(reinterpret_cast<const QChar*>(bytes.data()), qsizetype(bytes.size() / 2));
}

}  // namespace sonabrel::fuzz
