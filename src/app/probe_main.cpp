// sonabrel-probe: parses one media file with MediaInfo and prints its report as JSON. The program
// runs it for every new input so that a file that keeps the parser busy for long can be given up
// (the process killed) without leaving anything running. Usage: sonabrel-probe -- <file>

#include "core/source/mediainfo_probe.h"
#include "core/source/report_json.h"

#include <QFile>
#include <cstdio>
#include <cstring>

#ifdef __linux__
#include <sys/prctl.h>
#include <unistd.h>
#include <csignal>
#endif

int main(int argc, char* argv[]) {
#ifdef __linux__
    // Ends with the program that asked, however that one ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) {
        return 3;
    }
#endif
    if (argc != 3 || std::strcmp(argv[1], "--") != 0) {
        std::fputs("usage: sonabrel-probe -- <file>\n", stderr);
        return 2;
    }
    const QString path = QFile::decodeName(argv[2]);
    const QByteArray json = sonabrel::report_to_json(sonabrel::MediaInfoProbe().probe(path));
    return std::fwrite(json.constData(), 1, size_t(json.size()), stdout) == size_t(json.size()) &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
}
