/*
 * Reads a media file's stream counts and audio fields through MediaInfo into plain strings.
 * read_media() refuses what is not a regular file, turns the path into wide text, opens it and
 * asks for each name in the table that names() builds once; the answers come back through
 * trimmed_utf8(). read_media_within_memory() wraps that and turns std::bad_alloc into an ordinary
 * unreadable report. use_utf8_file_names() changes locale state shared by the whole process, so it
 * has to run before threads start and before a name outside ASCII is opened.
 */
#include "core/source/mediainfo_reading.h"

#include <MediaInfo/MediaInfo.h>

#include <sys/stat.h>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef __unix__
#include <langinfo.h>
#include <strings.h>
#endif

namespace sonabrel {

namespace {

using MediaInfoLib::MediaInfo;

// The Unicode replacement character, written for a code that UTF-8 cannot carry.
constexpr char32_t kReplacement = 0xFFFD;

// The white space the program's reports have always left off a field's ends (QString::trimmed()'s).
bool is_space(wchar_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0d) || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
           c == 0x3000;
}

// Encodes one code point in one to four bytes: the first byte tells the length and holds the top
// bits, each later byte holds six more. 0xE9 gives 0xC3 0xA9.
void append_utf8(std::string& out, char32_t c) {
    // Lone surrogates and values past 0x10FFFF have no UTF-8 form; replacing them keeps the output
    // valid.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = kReplacement;
    }
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The library's wide text, trimmed, as UTF-8 (a wchar_t of two bytes holds UTF-16).
std::string trimmed_utf8(const std::wstring& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && is_space(text[begin])) {
        ++begin;
    }
    while (end > begin && is_space(text[end - 1])) {
        --end;
    }
    std::string out;
    out.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        char32_t c = char32_t(text[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            // Two halves of a surrogate pair make one character: 0xD83D 0xDE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600. The ++i consumes the second half; a half without its
            // partner falls through and is replaced in append_utf8().
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < end && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
            }
        }
        append_utf8(out, c);
    }
    return out;
}

// UTF-8 to the library's wide text; nothing when the bytes are not UTF-8.
std::optional<std::wstring> wide(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the sequence length; 0 marks a byte that cannot
        // start a character, such as a stray continuation byte.
        const int length = byte < 0x80           ? 1
                           : (byte >> 5) == 0x6  ? 2
                           : (byte >> 4) == 0xE  ? 3
                           : (byte >> 3) == 0x1E ? 4
                                                 : 0;
        // A sequence cut off by the end of the text is refused here, which also keeps the loop
        // below within bounds.
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        // The shifted mask strips the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // The smallest code each length may carry, indexed by length. It refuses overlong forms:
        // 0xC0 0xAF decodes to 0x2F, which is below 0x80 and belongs in one byte.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return std::nullopt;
        }
        if constexpr (sizeof(wchar_t) == 2) {
            if (c >= 0x10000) {
                // The high half is appended first, while `c` still holds the full code; the low
                // half then goes out through the shared append below.
                out += wchar_t(0xD800 + ((c - 0x10000) >> 10));
                c = 0xDC00 + ((c - 0x10000) & 0x3FF);
            }
        }
        out += wchar_t(c);
        i += size_t(length);
    }
    return out;
}

// Widens byte by byte, which is right for ASCII alone; the field name tables hold nothing else.
std::wstring ascii(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Each field's name and those of its text forms, made once.
struct FieldNames {
    std::array<std::array<std::wstring, 1 + kTextForms.size()>, kAudioFields.size()> audio;
    std::array<std::wstring, kStreamCounts.size()> counts;

    // Slot 0 gets the bare name and the later slots the name with each text form, so "Language" is
    // followed by "Language/String". read_media() relies on this split between value and texts.
    FieldNames() {
        for (size_t f = 0; f < kAudioFields.size(); ++f) {
            audio[f][0] = ascii(kAudioFields[f].mediainfo);
            for (size_t t = 0; t < kTextForms.size(); ++t) {
                audio[f][t + 1] = audio[f][0] + ascii(kTextForms[t]);
            }
        }
        for (size_t c = 0; c < kStreamCounts.size(); ++c) {
            counts[c] = ascii(kStreamCounts[c].mediainfo);
        }
    }
};

// The table is built on the first call, and once even when several threads make that call
// together.
const FieldNames& names() {
    static const FieldNames made;
    return made;
}

// The entire text has to be one number that fits an int: "2" gives 2, while an empty text, "2 / 1"
// or an overflowing number gives nothing.
std::optional<int> whole_number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

PlainReport read_media(const std::string& path) {
    PlainReport report;
    struct stat status {};
    // stat() looks without opening, so a pipe cannot block here, and it follows symbolic links, so
    // a link to a regular file passes.
    if (::stat(path.c_str(), &status) != 0) {
        report.error = std::strerror(errno);
        return report;
    }
    if (!S_ISREG(status.st_mode)) {
        report.error = S_ISDIR(status.st_mode) ? "It is a folder" : "It is not a regular file";
        return report;
    }
    const std::optional<std::wstring> name = wide(path);
    if (!name) {
        report.error =
            "The file name is not valid UTF-8 text, so the file cannot be opened by its name. "
            "Rename the file and open it again";
        return report;
    }
    MediaInfo media;
    if (media.Open(*name) == 0) {
        report.error = "The media library could not open the file";
        return report;
    }
    report.readable = true;
    const FieldNames& fields = names();
    for (size_t c = 0; c < fields.counts.size(); ++c) {
        // An answer that is not a whole number leaves the count unset, which stays distinct from a
        // reported 0.
        report.counts[c] =
            whole_number(trimmed_utf8(media.Get(MediaInfoLib::Stream_General, 0, fields.counts[c])));
    }
    const size_t tracks = media.Count_Get(MediaInfoLib::Stream_Audio);
    report.audio.resize(tracks);
    for (size_t index = 0; index < tracks; ++index) {
        for (size_t f = 0; f < fields.audio.size(); ++f) {
            PlainField& field = report.audio[index][f];
            field.value = trimmed_utf8(media.Get(MediaInfoLib::Stream_Audio, index, fields.audio[f][0]));
            for (size_t t = 1; t < fields.audio[f].size(); ++t) {
                std::string text =
                    trimmed_utf8(media.Get(MediaInfoLib::Stream_Audio, index, fields.audio[f][t]));
                // Since empty forms are dropped, a text's position does not tell which form it
                // came from; only the relative order is kept.
                if (!text.empty()) {
                    field.texts.push_back(std::move(text));
                }
            }
        }
    }
    return report;
}

std::size_t probe_memory_limit_mb() {
    const char* asked = std::getenv("SONABREL_PROBE_MEMORY_MB");
    if (asked == nullptr) {
        return kProbeMemoryLimitMb;
    }
    char* end = nullptr;
    const unsigned long long lower = std::strtoull(asked, &end, 10);
    // Only a complete number from 1 to 1023 lowers the limit: "512" is taken, while "512MB", "0",
    // "1024" and an overflowing number leave it at 1024.
    if (end == asked || *end != '\0' || lower == 0 || lower >= kProbeMemoryLimitMb) {
        return kProbeMemoryLimitMb;
    }
    return static_cast<std::size_t>(lower);
}

PlainReport read_media_within_memory(const std::string& path, bool* ran_out) {
    try {
        return read_media(path);
    } catch (const std::bad_alloc&) {
        if (ran_out != nullptr) {
            *ran_out = true;
        }
        // Unwinding has already destroyed the half-filled report and the MediaInfo object, so this
        // one starts empty and unreadable.
        PlainReport report;
        report.error = "Reading the file needed more than " + std::to_string(probe_memory_limit_mb()) +
                       " MB of memory; it may be damaged";
        return report;
    }
}

void use_utf8_file_names() {
#ifdef __unix__
    // Only the character type is taken from the environment; setting LC_ALL would also change how
    // the C library reads and writes decimal points.
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    if (strcasecmp(codeset, "UTF-8") != 0 && strcasecmp(codeset, "utf8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
#endif
}

}  // namespace sonabrel
