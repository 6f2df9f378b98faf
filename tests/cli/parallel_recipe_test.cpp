// The README's recipe for several machines, run as it is printed there: sonabrel-cli plan piped into
// GNU parallel, which copies each input over SSH to one of two "machines", runs the job there and
// copies the output back. Both machines are one SSH server that the test starts on 127.0.0.1 with a
// host key and a login key made for it; nothing leaves this machine.
#include "core_application.h"
#include "media_fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kRecipeLimitMs = 300000;

bool write_file(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    file.write(text.toUtf8());
    return file.flush();
}

QString read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The shell block under the README's "Past one machine" heading.
QString readme_recipe() {
    const QStringList lines = read_file(QStringLiteral(SONABREL_SOURCE_DIR "/README.md")).split('\n');
    const qsizetype heading = lines.indexOf("### Past one machine");
    if (heading < 0) {
        return {};
    }
    QStringList block;
    bool inside = false;
    for (qsizetype i = heading + 1; i < lines.size(); ++i) {
        if (!inside && lines.at(i) == "```sh") {
            inside = true;
        } else if (inside && lines.at(i) == "```") {
            return block.join('\n') + '\n';
        } else if (inside) {
            block << lines.at(i);
        } else if (lines.at(i).startsWith("#")) {
            break;
        }
    }
    return {};
}

QString system_program(const QString& name) {
    return QStandardPaths::findExecutable(name,
                                          {"/usr/sbin", "/usr/local/sbin", "/sbin", "/usr/bin", "/bin"});
}

// A port on 127.0.0.1 that nothing listens on now; 0 when none could be had.
quint16 free_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return 0;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

bool run_tool(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
                    process.exitCode() == 0;
    if (output != nullptr) {
        *output = QString::fromUtf8(process.readAll());
    }
    return ok;
}

// An SSH server of the test's own: its host key, one login key, 127.0.0.1 on a free port. The
// sessions it opens find sonabrel-cli first on their search path, as on a machine where it is
// installed.
class LoopbackSsh {
public:
    explicit LoopbackSsh(const QString& folder) : dir(folder) {}
    ~LoopbackSsh() {
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000)) {
                server.kill();
                server.waitForFinished(5000);
            }
        }
    }

    // Empty when the server listens, else why not.
    QString start(const QString& bin_folder) {
        const QString sshd = system_program("sshd");
        const QString keygen = system_program("ssh-keygen");
        if (sshd.isEmpty() || keygen.isEmpty()) {
            return "sshd or ssh-keygen is missing (openssh-server and openssh-client; "
                   "./scripts/install-deps)";
        }
        QString said;
        for (const QString& key : {QString("host_key"), QString("login_key")}) {
            if (!run_tool(keygen, {"-q", "-t", "ed25519", "-N", "", "-C", "sonabrel-test", "-f", path(key)},
                          &said)) {
                return "ssh-keygen failed: " + said;
            }
        }
        if (!QFile::copy(path("login_key.pub"), path("authorized_keys"))) {
            return "cannot copy the login key";
        }
        // Run as root, sshd separates its privileges into this folder, which the service makes at
        // boot; a machine where the service never ran (installed only for the tests) lacks it.
        if (::geteuid() == 0 && !QFileInfo::exists("/run/sshd")) {
            QDir().mkpath("/run/sshd");
        }
        QDir().mkpath(path("remote-home"));
        const QString user = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
        // A port that was free a moment ago may be taken by now: a few tries.
        QString log;
        for (int attempt = 0; attempt < 5; ++attempt) {
            port = free_port();
            if (port == 0) {
                return "no free port on 127.0.0.1";
            }
            const QString config =
                QStringLiteral(
                    "ListenAddress 127.0.0.1\n"
                    "Port %1\n"
                    "HostKey %2\n"
                    "AuthorizedKeysFile %3\n"
                    "AuthenticationMethods publickey\n"
                    "PasswordAuthentication no\n"
                    "KbdInteractiveAuthentication no\n"
                    "UsePAM no\n"
                    "StrictModes no\n"
                    "PermitRootLogin prohibit-password\n"
                    "AllowUsers %4\n"
                    "PidFile none\n"
                    "SetEnv PATH=%5:/usr/local/bin:/usr/bin:/bin HOME=%6\n")
                    .arg(port)
                    .arg(path("host_key"), path("authorized_keys"), user, bin_folder, path("remote-home"));
            if (!write_file(path("sshd_config"), config)) {
                return "cannot write sshd_config";
            }
            server.setProcessChannelMode(QProcess::MergedChannels);
            server.start(sshd, {"-D", "-e", "-f", path("sshd_config")});
            if (!server.waitForStarted(10000)) {
                return "sshd could not be started: " + server.errorString();
            }
            log.clear();
            while (!log.contains("Server listening") && server.waitForReadyRead(10000)) {
                log += QString::fromUtf8(server.readAll());
            }
            if (log.contains("Server listening")) {
                break;
            }
            server.kill();
            server.waitForFinished(5000);
            log += QString::fromUtf8(server.readAll());
        }
        if (server.state() != QProcess::Running) {
            return "sshd did not start listening: " + log;
        }
        // The client knows the server's key beforehand; "one" and "two" are both this server.
        const QString host_key = read_file(path("host_key.pub")).section(' ', 0, 1);
        if (!write_file(path("known_hosts"), QString("[127.0.0.1]:%1 %2\n").arg(port).arg(host_key))) {
            return "cannot write known_hosts";
        }
        const QString client = QStringLiteral(
                                   "Host one two\n"
                                   "  HostName 127.0.0.1\n"
                                   "  Port %1\n"
                                   "  User %2\n"
                                   "  IdentityFile %3\n"
                                   "  IdentitiesOnly yes\n"
                                   "  UserKnownHostsFile %4\n"
                                   "  StrictHostKeyChecking yes\n"
                                   "  BatchMode yes\n"
                                   "  LogLevel ERROR\n")
                                   .arg(port)
                                   .arg(user, path("login_key"), path("known_hosts"));
        if (!write_file(path("ssh_config"), client)) {
            return "cannot write ssh_config";
        }
        return {};
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString ssh_command() const { return "ssh -F " + path("ssh_config"); }

private:
    QDir dir;
    quint16 port = 0;
    QProcess server;
};

// The folders of parallel's jobs (--wd ...) under the login folder of the "machines".
QStringList remote_job_folders() {
    const QDir folder(QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_dir) + "/.parallel/tmp");
    return folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

TEST(ParallelRecipe, APlanIsSpreadOverTwoSshMachinesAndEveryOutputComesBack) {
    sonabrel::test::ensure_core_application();
    for (const char* tool : {"ffmpeg", "ffprobe", "parallel", "rsync", "ssh"}) {
        ASSERT_FALSE(sonabrel::test::find_on_path(tool).isEmpty())
            << tool << " is not installed (./scripts/install-deps installs it)";
    }
    const QString recipe = readme_recipe();
    ASSERT_TRUE(recipe.contains("sonabrel-cli plan") && recipe.contains("parallel"))
        << "no recipe under \"### Past one machine\" in README.md";

    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir root(scratch.path());
    // "Installed": sonabrel-cli on the search path, here and on the machines.
    const QString bin = root.filePath("bin");
    QDir().mkpath(bin);
    ASSERT_TRUE(QFile::link(SONABREL_CLI, bin + "/sonabrel-cli"));
    LoopbackSsh ssh(scratch.path());
    const QString problem = ssh.start(bin);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

    // Names a shell or rsync could break: a quote, a double blank, a "$(...)", a subfolder.
    const QString work = root.filePath("work");
    QDir().mkpath(work + "/films/extras");
    using sonabrel::test::lavfi_sine;
    using sonabrel::test::lavfi_video;
    ASSERT_FALSE(sonabrel::test::make_media(work, "films/it's a song.flac",
                                            lavfi_sine(1.0) + QStringList{"-c:a", "flac"})
                     .isEmpty());
    ASSERT_FALSE(sonabrel::test::make_media(work, "films/extras/two  blanks $(id).mka",
                                            lavfi_sine(1.2) + QStringList{"-ac", "2", "-c:a", "ac3"})
                     .isEmpty());
    ASSERT_FALSE(
        sonabrel::test::make_media(work, "films/a \"film\".mkv",
                                   lavfi_video(0.8) + lavfi_sine(0.8) +
                                       QStringList{"-map", "0:v", "-map", "1:a", "-c:v", "mpeg4", "-c:a",
                                                   "ac3", "-ac", "6", "-metadata:s:a:0", "language=ger"})
            .isEmpty());
    ASSERT_TRUE(write_file(work + "/hosts", "1/one\n1/two\n"));
    const QStringList before = remote_job_folders();

    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    environment.insert("PATH", bin + ":" + environment.value("PATH"));
    // parallel's own files stay in the test's folder; its ssh uses the test's keys and server, and
    // its job log tells which machine ran which job.
    environment.insert("HOME", root.filePath("local-home"));
    environment.insert("PARALLEL_SSH", ssh.ssh_command());
    environment.insert("PARALLEL", "--joblog " + root.filePath("joblog"));
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(work);
    shell.start("/bin/sh", {"-c", recipe});
    ASSERT_TRUE(shell.waitForFinished(kRecipeLimitMs));
    const QString out = QString::fromUtf8(shell.readAllStandardOutput());
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    EXPECT_EQ(shell.exitCode(), 0) << out.toStdString() << err.toStdString();
    EXPECT_FALSE(err.contains("rsync")) << err.toStdString();

    struct Expected {
        QString output;
        int channels;
        double seconds;
    };
    const QList<Expected> expected{
        {"flac/it's a song.[Audio#1][chnl 1].flac", 1, 1.0},
        {"flac/two  blanks $(id).[Audio#1][chnl 2].flac", 2, 1.2},
    };
    for (const Expected& e : expected) {
        const QStringList probed = sonabrel::test::probe_audio(work + "/" + e.output).split(',');
        ASSERT_EQ(probed.size(), 3) << e.output.toStdString() << "\n"
                                    << out.toStdString() << err.toStdString();
        EXPECT_EQ(probed.at(0), "flac");
        EXPECT_EQ(probed.at(1).toInt(), e.channels) << e.output.toStdString();
        EXPECT_NEAR(probed.at(2).toDouble(), e.seconds, 0.1) << e.output.toStdString();
    }
    // The film's name carries its delay, which depends on the muxer: found by its other tags.
    QStringList films;
    for (const QString& name : QDir(work + "/flac").entryList(QDir::Files)) {
        if (name.startsWith("a \"film\".[Audio#1][deu][delay ") && name.endsWith("ms][chnl 6].flac")) {
            films << name;
        }
    }
    ASSERT_EQ(films.size(), 1) << QDir(work + "/flac").entryList().join(" | ").toStdString();
    const QStringList film = sonabrel::test::probe_audio(work + "/flac/" + films.first()).split(',');
    ASSERT_EQ(film.size(), 3);
    EXPECT_EQ(film.at(0), "flac");
    EXPECT_EQ(film.at(1).toInt(), 6);
    EXPECT_EQ(QDir(work + "/flac").entryList(QDir::Files).size(), 3);

    // Both machines ran jobs, each job ended well, and their folders there are gone.
    QSet<QString> hosts;
    const QStringList log = read_file(root.filePath("joblog")).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(log.size(), 4) << log.join('\n').toStdString();
    for (const QString& row : log.mid(1)) {
        const QStringList fields = row.split('\t');
        ASSERT_GE(fields.size(), 7);
        hosts.insert(fields.at(1));
        EXPECT_EQ(fields.at(6), "0") << row.toStdString();
    }
    EXPECT_EQ(hosts, QSet<QString>({"one", "two"}));
    EXPECT_EQ(remote_job_folders(), before);
    // The inputs stayed where they were; only the outputs came back.
    EXPECT_EQ(QDir(work + "/films").entryList(QDir::Files),
              QStringList({"a \"film\".mkv", "it's a song.flac"}));
}

}  // namespace
