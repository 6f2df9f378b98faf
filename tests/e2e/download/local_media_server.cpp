/*
 * Starts the Python web server as a child process, learns its port from the "PORT " line it
 * prints, builds links with that port, and stops the child by closing its standard input, or by
 * killing it after three seconds.
 */
#include "local_media_server.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace sonabrel::test {

LocalMediaServer::LocalMediaServer(const QString& folder) {
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStandardPaths::findExecutable(QStringLiteral("python3")),
                 {QStringLiteral(SONABREL_MEDIA_SERVER), QStringLiteral("--root"), folder});
    const QDeadlineTimer deadline(20000);
    // If the child exits or twenty seconds pass without that line, port stays 0 and ok() is false.
    while (!deadline.hasExpired() && server.state() != QProcess::NotRunning) {
        if (!server.canReadLine() && !server.waitForReadyRead(500)) {
            continue;
        }
        const QString line = QString::fromUtf8(server.readLine()).trimmed();
        if (line.startsWith(QLatin1String("PORT "))) {
            port = line.mid(5).toInt();
            return;
        }
    }
}

LocalMediaServer::~LocalMediaServer() {
    server.closeWriteChannel();
    if (!server.waitForFinished(3000)) {
        server.kill();
        server.waitForFinished(3000);
    }
}

QString LocalMediaServer::url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path);
}

}  // namespace sonabrel::test
