#pragma once

#include <QProcess>
#include <QString>

namespace sonabrel::test {

// The test web server (media_server.py) on 127.0.0.1, serving one folder; "/slow/<name>" serves a
// file in small pieces with pauses. It stops with the test: its standard input closes, or it is
// killed, or its own lifetime runs out.
class LocalMediaServer {
public:
    explicit LocalMediaServer(const QString& folder);
    ~LocalMediaServer();

    bool ok() const { return port > 0; }
    QString url(const QString& path) const;

private:
    QProcess server;
    int port = 0;
};

}  // namespace sonabrel::test
