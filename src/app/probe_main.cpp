// sonabrel-probe: parses one media file with MediaInfo and prints its report as JSON. The program
// runs it for every new input so that a file that keeps the parser busy for long can be given up
// (the process killed) without leaving anything running. Usage: sonabrel-probe -- <file>
//
// With --each it stays and reads many files, so that a batch of hundreds does not pay a start per
// file: each path arrives on standard input ending in a NUL (a file name may hold a line break),
// and each report leaves as one line of compact JSON (which holds no raw line break).
//
// Its address space is limited (probe_memory_limit_mb()): a file that makes the parser ask for more is
// refused with that reason instead of taking the machine's memory. It is built without Qt, so that
// its start costs no more than the library's own tool's.

#include "core/source/mediainfo_reading.h"

#include <cstdio>
#include <cstring>
#include <string>

#ifdef __linux__
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#endif

namespace {

bool limit_memory() {
#ifdef __linux__
    const rlim_t bytes = rlim_t(sonabrel::probe_memory_limit_mb()) * 1024 * 1024;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0) {
        return false;
    }
    // A lower limit set from outside stays.
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > bytes) {
        limit.rlim_cur = bytes;
        return setrlimit(RLIMIT_AS, &limit) == 0;
    }
#endif
    return true;
}

// Reads `path` and writes its report and `end`; false when the output is gone.
bool report(const std::string& path, bool* ran_out, const char* end) {
    std::string json = sonabrel::plain_report_json(sonabrel::read_media_within_memory(path, ran_out));
    json += end;
    return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() && std::fflush(stdout) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef __linux__
    // Ends with the program that asked, however that one ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) {
        return 3;
    }
    // A session of its own puts the reader in its own scheduling group where the kernel groups by
    // session (Linux's autogroup): two readers busy on a batch then share the processors with the
    // program as one program with another, instead of outnumbering the window's thread inside its
    // group (under load the window waited for a core for a tenth of a second at a time).
    setsid();
#endif
    if (!limit_memory()) {
        std::perror("sonabrel-probe: cannot limit its memory");
        return 4;
    }
    sonabrel::use_utf8_file_names();
    if (argc == 2 && std::strcmp(argv[1], "--each") == 0) {
        std::string name;
        for (int c = std::getchar(); c != EOF; c = std::getchar()) {
            if (c != 0) {
                name += char(c);
                continue;
            }
            bool ran_out = false;
            if (!report(name, &ran_out, "\n")) {
                return 1;
            }
            if (ran_out) {
                // The next file gets a fresh reader (its owner starts one when this one has ended).
                return 0;
            }
            name.clear();
        }
        return 0;
    }
    if (argc != 3 || std::strcmp(argv[1], "--") != 0) {
        std::fputs(
            "usage: sonabrel-probe -- <file>\n       sonabrel-probe --each  (NUL-ended paths on stdin)\n",
            stderr);
        return 2;
    }
    return report(argv[2], nullptr, "") ? 0 : 1;
}
