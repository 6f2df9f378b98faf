#pragma once

#include <QFuture>
#include <QString>

namespace sonabrel {

// The session bus's address: DBUS_SESSION_BUS_ADDRESS, or the bus socket of the user's session in
// XDG_RUNTIME_DIR; empty when there is neither. No bus is ever started for us: libdbus's autolaunch
// would leave a bus daemon running after the program.
QString session_bus_address();

// Hands a notification to the freedesktop notification service (org.freedesktop.Notifications
// Notify) on the session bus, off the GUI thread and with a short time limit on every answer. The
// future says whether the service took it; without a session bus or a service on it nothing is
// shown and nothing is reported.
QFuture<bool> send_desktop_notification(const QString& summary, const QString& body);

}  // namespace sonabrel
