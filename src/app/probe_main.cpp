// sonabrel-probe: parses one media file with MediaInfo and prints its report as JSON. The program
// runs it for every new input so that a file that keeps the parser busy for long can be given up
// (the process killed) without leaving anything running. Usage: sonabrel-probe -- <file>
//
// With --each it stays and reads many files, so that a batch of hundreds does not pay a start per
// file: each path arrives on standard input ending in a NUL (a file name may hold a line break),
// and each report leaves as one line of compact JSON (which holds no raw line break).
//
// Its address space is limited (kProbeMemoryLimitMb): a file that makes the parser ask for more is
// refused with that reason instead of taking the machine's memory.

#include "core/source/mediainfo_probe.h"
#include "core/source/report_json.h"

#include <QFile>
#include <cstdio>
#include <cstring>

#ifdef __linux__
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#endif

namespace {

bool limit_memory() {
#ifdef __linux__
    const rlim_t bytes = rlim_t(sonabrel::kProbeMemoryLimitMb) * 1024 * 1024;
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

}  // namespace

int main(int argc, char* argv[]) {
#ifdef __linux__
    // Ends with the program that asked, however that one ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) {
        return 3;
    }
#endif
    if (!limit_memory()) {
        std::perror("sonabrel-probe: cannot limit its memory");
        return 4;
    }
    if (argc == 2 && std::strcmp(argv[1], "--each") == 0) {
        QByteArray name;
        for (int c = std::getchar(); c != EOF; c = std::getchar()) {
            if (c != 0) {
                name.append(char(c));
                continue;
            }
            bool ran_out = false;
            QByteArray json =
                sonabrel::report_to_json(sonabrel::probe_within_memory(QFile::decodeName(name), &ran_out));
            json.append('\n');
            if (std::fwrite(json.constData(), 1, size_t(json.size()), stdout) != size_t(json.size()) ||
                std::fflush(stdout) != 0) {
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
    const QString path = QFile::decodeName(argv[2]);
    const QByteArray json = sonabrel::report_to_json(sonabrel::probe_within_memory(path));
    return std::fwrite(json.constData(), 1, size_t(json.size()), stdout) == size_t(json.size()) &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}
