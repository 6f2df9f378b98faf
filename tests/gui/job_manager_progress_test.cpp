// What a queued run tells the user besides its text: the speed and the time left beside the drawer's
// bar (and the whole list's), and a desktop notification when a run ends with none of the program's
// windows active, sent to a stand-in notification service on a private session bus.
#include "core/jobs/job_run.h"
#include "core/queue/queue_runner.h"
#include "core/settings/option_words.h"
#include "gui/queue/job_block.h"
#include "gui/widgets/desktop_notifications.h"
#include "gui/widgets/hover_button.h"
#include "gui/widgets/qt_desktop.h"
#include "gui_suite.h"
#include "job_manager_fixture.h"

#include <QApplication>
#include <QDBusConnection>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVariantMap>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace sonabrel;
using test::QueueProgram;
using test::quoted;

namespace {

constexpr int kProgressRunTimeout = 90000;

// Puts an environment variable back as it was, absent included.
void restore_environment(const char* name, const QByteArray& value) {
    if (value.isNull()) {
        qunsetenv(name);
    } else {
        qputenv(name, value);
    }
}

bool progress_run_over(JobManagerWindow& manager) {
    return !manager.run_in_progress() && manager.drawer_settled() && !manager.drawer_open();
}

// What a desktop's notification server is asked to show.
class StandInNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        QString app_name;
        QString app_icon;
        QString summary;
        QString body;
        QVariantMap hints;
    };
    QList<Shown> shown;

public slots:
    uint Notify(const QString& app_name, uint replaces_id, const QString& app_icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int expire_timeout) {
        Q_UNUSED(replaces_id);
        Q_UNUSED(actions);
        Q_UNUSED(expire_timeout);
        shown.append({app_name, app_icon, summary, body, hints});
        return uint(shown.size());
    }
};

// A session bus of the test's own (dbus-daemon in the foreground, killed with the test), and the
// program pointed at it as a desktop session would.
class PrivateBus {
public:
    PrivateBus() : old_address(qgetenv("DBUS_SESSION_BUS_ADDRESS")) {}
    ~PrivateBus() {
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
        daemon.kill();
        daemon.waitForFinished();
        restore_environment("DBUS_SESSION_BUS_ADDRESS", old_address);
    }

    // Starts the bus; an empty text when it is up, else why not.
    QString start() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) {
            return QStringLiteral("dbus-daemon is not installed (scripts/install-deps installs it)");
        }
        QFile config(dir.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly)) {
            return config.errorString();
        }
        config.write(
            QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                           "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                           "<busconfig><type>session</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                           "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                .arg(dir.filePath(QStringLiteral("bus")))
                .toUtf8());
        config.close();
        daemon.start(program, {QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                               "--config-file=" + config.fileName(), QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(10000) || !daemon.waitForReadyRead(10000)) {
            return QStringLiteral("dbus-daemon did not start: ") + daemon.readAllStandardError();
        }
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        return {};
    }

    // The stand-in notification server on the bus.
    bool serve(StandInNotifications* service) {
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("stand-in"));
        return bus.isConnected() &&
               bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), service,
                                  QDBusConnection::ExportAllSlots) &&
               bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    QString address;

private:
    QByteArray old_address;
    QTemporaryDir dir;
    QProcess daemon;
};

// Counts the warnings Qt and the program print meanwhile: the program's error log would show each
// one to the user.
struct MessageCounter {
    static inline QStringList messages;
    QtMessageHandler previous;
    MessageCounter() {
        messages.clear();
        previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { messages.append(text); });
    }
    ~MessageCounter() { qInstallMessageHandler(previous); }
};

}  // namespace

class JobManagerProgressTest : public QObject {
    Q_OBJECT

    QTemporaryDir media;
    QString tone;

    QString tone_input() const { return "-i " + quoted(tone); }
    // Three seconds read in real time: the user has time to turn to another program meanwhile.
    static QString realtime_input() {
        return "-re -f lavfi -i sine=frequency=440:sample_rate=48000:duration=3";
    }

private slots:
    void initTestCase() {
        tone = test::make_media(media.path(), "tone.wav", test::lavfi_sine(1.0) + QStringList{"-ac", "2"});
        QVERIFY(!tone.isEmpty());
    }

    void the_drawer_shows_the_speed_and_the_time_left_of_the_job_and_of_the_list() {
        QueueProgram program;
        JobManagerWindow& manager = program.manager();
        // 20 s read in real time, then a 1 s job, and one whose line has no duration.
        const QString realtime = "-re -f lavfi -i sine=frequency=440:sample_rate=48000:duration=20";
        QVERIFY(manager.add_jobs(
            {program.job("slow", realtime, program.path("slow.ac3"), 20000.0),
             program.job("tone.wav", tone_input(), program.path("tone.ac3"), 1000.0),
             program.job("none.wav", tone_input(), program.path("none.ac3"), std::nullopt)}));
        manager.start_all_button()->click();
        QVERIFY(manager.estimate_label()->isVisible() && manager.queue_estimate_label()->isVisible());
        // About 1x with 20 s or less left, beside the bar; the list's time a lower bound.
        QTRY_VERIFY_WITH_TIMEOUT(QRegularExpression("^Speed: [0-9.]+x  \\|  Time left: 0:[0-2]\\d$")
                                     .match(manager.estimate_label()->text())
                                     .hasMatch(),
                                 kProgressRunTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(
            QRegularExpression("^All jobs: at least 0:[0-3]\\d left \\(1 job without duration\\)$")
                .match(manager.queue_estimate_label()->text())
                .hasMatch(),
            kProgressRunTimeout);
        const double speed = *manager.runner().current_job()->estimate().speed();
        QVERIFY2(speed > 0.5 && speed < 2.0, qPrintable(QString::number(speed)));
        QCOMPARE(manager.estimate_label()->parentWidget(), manager.progress_bar()->parentWidget());

        program.dialogs.answers.enqueue(true);
        manager.cancel_all_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(progress_run_over(manager), kProgressRunTimeout);
        QVERIFY(manager.estimate_label()->text().isEmpty());
        QVERIFY(!manager.queue_estimate_label()->isVisible());
    }

    void with_two_jobs_at_once_each_block_has_its_figures_and_the_list_shares_the_rest_out() {
        QueueProgram program;
        QVERIFY(
            write_ini_value(program.workspace().config_ini(), kJobManagerSection, kSimultaneousJobsKey, "2")
                .ok());
        JobManagerWindow& manager = program.manager();
        const QString realtime = "-re -f lavfi -i sine=frequency=440:sample_rate=48000:duration=20";
        QVERIFY(manager.add_jobs({program.job("one", realtime, program.path("one.ac3"), 20000.0),
                                  program.job("two", realtime, program.path("two.ac3"), 20000.0),
                                  program.job("three", realtime, program.path("three.ac3"), 20000.0)}));
        manager.start_all_button()->click();
        QCOMPARE(manager.runner().slot_count(), 2);
        const QRegularExpression figures("^Speed: [0-9.]+x  \\|  Time left: 0:[0-2]\\d$");
        const auto shows_figures = [&](int slot) {
            return manager.job_blocks().size() > slot &&
                   figures.match(manager.job_blocks().at(slot)->estimate_label()->text()).hasMatch();
        };
        QTRY_VERIFY_WITH_TIMEOUT(shows_figures(0) && shows_figures(1), kProgressRunTimeout);
        // Two running with up to 20 s left and a third 20 s job to come on one of the two slots:
        // about 20 + 20 / 2 s in all, never less than the longer of the running two.
        QTRY_VERIFY_WITH_TIMEOUT(QRegularExpression("^All jobs: 0:[2-3]\\d left$")
                                     .match(manager.queue_estimate_label()->text())
                                     .hasMatch(),
                                 kProgressRunTimeout);
        program.dialogs.answers.enqueue(true);
        manager.cancel_all_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(progress_run_over(manager), kProgressRunTimeout);
    }

    void a_list_run_that_ends_unwatched_is_announced_with_its_counts() {
        PrivateBus bus;
        const QString started = bus.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        StandInNotifications service;
        QVERIFY(bus.serve(&service));

        QueueProgram program;
        QtDesktop desktop;
        program.desktop.on_notify = [&desktop](const QString& summary, const QString& body) {
            desktop.notify(summary, body);
        };
        JobManagerWindow& manager = program.manager();
        QVERIFY(manager.add_jobs(
            {program.job("good", realtime_input(), program.path("good.ac3"), 3000.0),
             program.job("bad.wav", tone_input(), program.path("bad.ac3"), 1000.0, "-c:a no_such_encoder")}));
        manager.start_all_button()->click();
        // The main window withdrawn, the drawer open: the user goes to another program.
        QTRY_VERIFY(manager.drawer_settled());
        QApplication::setActiveWindow(nullptr);
        QVERIFY(manager.run_in_progress());

        QTRY_VERIFY_WITH_TIMEOUT(progress_run_over(manager), kProgressRunTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(service.shown.size(), 1, 10000);
        const StandInNotifications::Shown& shown = service.shown.first();
        QCOMPARE(shown.summary, QStringLiteral("All jobs finished"));
        QCOMPARE(shown.body, QStringLiteral("1 job completed, 1 failed"));
        QCOMPARE(shown.app_name, QStringLiteral("Sonabrel"));
        QCOMPARE(shown.app_icon, QStringLiteral("sonabrel"));
        QCOMPARE(shown.hints.value("desktop-entry").toString(), QStringLiteral("sonabrel"));
        QVERIFY(program.dialogs.calls.isEmpty());
    }

    void a_run_that_ends_in_front_of_the_user_is_not_announced() {
        QueueProgram program;
        JobManagerWindow& manager = program.manager();
        QVERIFY(manager.add_jobs({program.job("good.wav", tone_input(), program.path("good.ac3"), 1000.0)}));
        manager.job_listbox()->setCurrentIndex(manager.queue().index(0));
        QApplication::setActiveWindow(&manager);
        QVERIFY(QApplication::activeWindow() == &manager);
        manager.start_selected_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(progress_run_over(manager), kProgressRunTimeout);
        QVERIFY(program.desktop.notifications.isEmpty());

        // The same single run unwatched.
        QVERIFY(
            manager.add_jobs({program.job("again", realtime_input(), program.path("again.ac3"), 3000.0)}));
        manager.job_listbox()->setCurrentIndex(manager.queue().index(0));
        manager.start_selected_button()->click();
        QTRY_VERIFY(manager.drawer_settled());
        QApplication::setActiveWindow(nullptr);
        QVERIFY(manager.run_in_progress());
        QTRY_VERIFY_WITH_TIMEOUT(progress_run_over(manager), kProgressRunTimeout);
        QCOMPARE(program.desktop.notifications.size(), 1);
        QCOMPARE(program.desktop.notifications.first().summary, QStringLiteral("Job finished"));
        QCOMPARE(program.desktop.notifications.first().body, QStringLiteral("1 job completed, 0 failed"));
    }

    void without_a_notification_service_or_a_bus_nothing_is_shown_and_nothing_waits() {
        PrivateBus bus;
        const QString started = bus.start();
        QVERIFY2(started.isEmpty(), qPrintable(started));
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        MessageCounter counter;
        {
            // A bus without a notification server.
            QFuture<bool> sent = send_desktop_notification("All jobs finished", "1 job completed, 0 failed");
            QTRY_VERIFY_WITH_TIMEOUT(sent.isFinished(), 10000);
            QVERIFY(!sent.result());
        }
        {
            // A bus address whose bus has gone.
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(media.filePath("gone")));
            QFuture<bool> sent = send_desktop_notification("All jobs finished", "1 job completed, 0 failed");
            QTRY_VERIFY_WITH_TIMEOUT(sent.isFinished(), 10000);
            QVERIFY(!sent.result());
        }
        {
            // A bus that has stopped answering (a socket nobody reads): given up within seconds.
            const QByteArray path = QFile::encodeName(media.filePath("mute"));
            const int mute = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un where{};
            where.sun_family = AF_UNIX;
            std::memcpy(where.sun_path, path.constData(), std::size_t(path.size()));
            QVERIFY(::bind(mute, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0);
            QVERIFY(::listen(mute, 4) == 0);
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);
            QFuture<bool> sent = send_desktop_notification("All jobs finished", "1 job completed, 0 failed");
            QTRY_VERIFY_WITH_TIMEOUT(sent.isFinished(), 10000);
            QVERIFY(!sent.result());
            ::close(mute);
        }
        {
            // No session at all: nothing is tried (no bus is started for us).
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(media.path()));
            QCOMPARE(session_bus_address(), QString());
            QFuture<bool> sent = send_desktop_notification("All jobs finished", "1 job completed, 0 failed");
            QVERIFY(sent.isFinished());
            QVERIFY(!sent.result());
        }
        restore_environment("XDG_RUNTIME_DIR", runtime);
        QCOMPARE(counter.messages, QStringList());
    }
};

SONABREL_GUI_SUITE(JobManagerProgressTest);
#include "job_manager_progress_test.moc"
