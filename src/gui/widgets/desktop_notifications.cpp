#include "gui/widgets/desktop_notifications.h"

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QStringList>
#include <QVariantMap>
#include <QtConcurrentRun>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace sonabrel {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// A service that has not answered by then is not going to show anything useful.
constexpr int kAnswerWaitMs = 3000;
// The server picks how long the notification stays.
constexpr int kServerDefaultTimeout = -1;

// How long a bus daemon may take to answer the first line of the handshake.
constexpr int kHandshakeWaitMs = 1000;

// Whether the daemon behind a "unix:path=..." or "unix:abstract=..." address answers at all. One
// that has stopped answering would keep libdbus waiting in its handshake without end, and the
// program's exit behind it; other kinds of address are left to libdbus.
bool bus_answers(const QString& address) {
    const QString first = address.section(QLatin1Char(';'), 0, 0);
    if (!first.startsWith(QLatin1String("unix:"))) {
        return true;
    }
    QByteArray name;
    bool abstract = false;
    for (const QString& pair : first.mid(5).split(QLatin1Char(','))) {
        if (pair.startsWith(QLatin1String("path="))) {
            name = QByteArray::fromPercentEncoding(pair.mid(5).toUtf8());
        } else if (pair.startsWith(QLatin1String("abstract="))) {
            name = QByteArray::fromPercentEncoding(pair.mid(9).toUtf8());
            abstract = true;
        }
    }
    sockaddr_un peer{};
    peer.sun_family = AF_UNIX;
    const std::size_t room = sizeof peer.sun_path - (abstract ? 1 : 0) - 1;
    if (name.isEmpty() || std::size_t(name.size()) > room) {
        return true;
    }
    std::memcpy(peer.sun_path + (abstract ? 1 : 0), name.constData(), std::size_t(name.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + (abstract ? 1 : 0) +
                                  std::size_t(name.size()) + (abstract ? 0 : 1));
    const int socket_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket_fd < 0) {
        return false;
    }
    bool answered = false;
    if (::connect(socket_fd, reinterpret_cast<const sockaddr*>(&peer), length) == 0) {
        // The handshake's first line: a zero byte, then the EXTERNAL mechanism with our user id.
        const QByteArray hello =
            QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(uint(::getuid())).toHex() + "\r\n";
        pollfd wait{socket_fd, POLLIN, 0};
        char reply[64];
        answered =
            ::send(socket_fd, hello.constData(), std::size_t(hello.size()), MSG_NOSIGNAL) == hello.size() &&
            ::poll(&wait, 1, kHandshakeWaitMs) == 1 && ::recv(socket_fd, reply, sizeof reply, 0) > 0;
    }
    ::close(socket_fd);
    return answered;
}

bool notify_on(const QString& address, const QString& summary, const QString& body) {
    if (!bus_answers(address)) {
        return false;
    }
    // A connection of its own per notification: the program makes no other use of the bus, and a
    // private connection cannot disturb anyone else's use of the shared session connection.
    static QAtomicInt made;
    const QString name = QStringLiteral("sonabrel-notification-%1").arg(made.fetchAndAddRelaxed(1));
    bool shown = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        if (bus.isConnected()) {
            QDBusMessage call =
                QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
            const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("sonabrel")}};
            call << QStringLiteral("Sonabrel") << uint(0) << QStringLiteral("sonabrel") << summary << body
                 << QStringList() << hints << kServerDefaultTimeout;
            shown = bus.call(call, QDBus::Block, kAnswerWaitMs).type() == QDBusMessage::ReplyMessage;
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return shown;
}

}  // namespace

QString session_bus_address() {
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) {
        return address;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + QStringLiteral("/bus");
    if (!runtime.isEmpty() && QFileInfo::exists(socket)) {
        return QStringLiteral("unix:path=") + socket;
    }
    return {};
}

QFuture<bool> send_desktop_notification(const QString& summary, const QString& body) {
    const QString address = session_bus_address();
    if (address.isEmpty()) {
        return QtFuture::makeReadyFuture(false);
    }
    return QtConcurrent::run(notify_on, address, summary, body);
}

}  // namespace sonabrel
