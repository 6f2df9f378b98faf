// A second copy of the program, as far as the INI files are concerned: used by the tests of the
// cross-process lock.
//   ini_writer write <file> <prefix> <count>   writes keys <prefix>0 .. <prefix><count-1> one by one
//   ini_writer hold <file>                     takes the file's lock, says "locked" and waits to be killed
#include "core/settings/ini_file.h"

#include <QLockFile>
#include <QString>
#include <QThread>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc == 5 && std::strcmp(argv[1], "write") == 0) {
        const QString path = QString::fromLocal8Bit(argv[2]);
        const QString prefix = QString::fromLocal8Bit(argv[3]);
        const int count = std::atoi(argv[4]);
        for (int i = 0; i < count; ++i) {
            const sonabrel::Status status =
                sonabrel::write_ini_value(path, QStringLiteral("shared"), prefix + QString::number(i), QString::number(i));
            if (!status) {
                std::fprintf(stderr, "%s\n", qPrintable(status.error()));
                return 1;
            }
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0) {
        QLockFile lock(QString::fromLocal8Bit(argv[2]) + QStringLiteral(".lock"));
        if (!lock.lock()) {
            return 1;
        }
        std::printf("locked\n");
        std::fflush(stdout);
        for (;;) {
            QThread::sleep(60);
        }
    }
    std::fprintf(stderr, "usage: ini_writer write <file> <prefix> <count> | hold <file>\n");
    return 2;
}
