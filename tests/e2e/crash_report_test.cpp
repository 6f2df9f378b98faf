#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

namespace {

QStringList error_logs(const QString& root) {
    return QDir(root + "/Runtime/logs/error_logs").entryList({"*-errorlog.txt"}, QDir::Files);
}

// Whether the process has a handler for the signal (the "SigCgt" mask of /proc/<pid>/status).
bool catches(qint64 pid, int number) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (number - 1)) & 1U;
        }
    }
    return false;
}

struct FatalRow {
    int number;
    const char* name;
};

class CrashReport : public ::testing::TestWithParam<FatalRow> {};

// The real program, started in a fresh working folder, is hit by a fatal signal: its error log
// names the signal and the program still ends by that signal, as it would have without the report.
TEST_P(CrashReport, ACrashLeavesAnErrorLogNamingTheSignal) {
    QTemporaryDir root;
    QProcess program;
    program.setWorkingDirectory(root.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(SONABREL_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(30000));

    // The run's error log is made first, then the crash report is put in place.
    QElapsedTimer timer;
    timer.start();
    while ((error_logs(root.path()).isEmpty() || !catches(program.processId(), GetParam().number)) &&
           timer.elapsed() < 60000) {
        QThread::msleep(50);
    }
    ASSERT_EQ(error_logs(root.path()).size(), 1);
    ASSERT_TRUE(catches(program.processId(), GetParam().number));
    ::kill(static_cast<pid_t>(program.processId()), GetParam().number);
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(program.exitCode(), GetParam().number);

    QFile log(root.path() + "/Runtime/logs/error_logs/" + error_logs(root.path()).first());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains(QByteArray("Fatal signal ") + QByteArray::number(GetParam().number) + " (" +
                              GetParam().name + "): the program crashed.\n"))
        << text.constData();
    EXPECT_TRUE(text.contains("Stack trace:\n")) << text.constData();
    // And the terminal it had was told as well.
    EXPECT_TRUE(program.readAllStandardError().contains(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(FatalSignals, CrashReport,
                         ::testing::Values(FatalRow{SIGSEGV, "SIGSEGV"}, FatalRow{SIGABRT, "SIGABRT"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
