#include "gui_suite.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace sonabrel::test {
namespace {

// Filled by the suites' static registrations before main runs.
std::map<std::string, GuiSuiteMain>& suites() {
    static std::map<std::string, GuiSuiteMain> registered;
    return registered;
}

}  // namespace

GuiSuiteRegistration::GuiSuiteRegistration(const char* file, GuiSuiteMain main) {
    suites()[QFileInfo(QString::fromUtf8(file)).completeBaseName().toStdString()] = main;
}

}  // namespace sonabrel::test

int main(int argc, char** argv) {
    const auto& suites = sonabrel::test::suites();
    if (argc < 2 || std::strcmp(argv[1], "--list") == 0) {
        std::printf("usage: %s <suite> [Qt Test options]\nsuites:\n", argv[0]);
        for (const auto& [name, run] : suites) {
            std::printf("  %s\n", name.c_str());
        }
        return argc < 2 ? 2 : 0;
    }
    const auto suite = suites.find(argv[1]);
    if (suite == suites.end()) {
        std::fprintf(stderr, "%s: no suite named %s (--list names them)\n", argv[0], argv[1]);
        return 2;
    }
    // The suite sees its own options only, as its own executable did.
    argv[1] = argv[0];
    return suite->second(argc - 1, argv + 1);
}
