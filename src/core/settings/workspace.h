#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace sonabrel {

// Everything the program keeps lives under its working folder. Code takes a Workspace instead of
// the process's current folder so that tests can run it in a temporary folder of their own.
class Workspace {
public:
    explicit Workspace(const QString& root = QDir::currentPath());

    QString root() const { return root_; }
    QString path(const QString& relative) const;

    QString config_ini() const { return path(QStringLiteral("Runtime/config.ini")); }
    QString profiles_ini() const { return path(QStringLiteral("Runtime/profiles.ini")); }
    QString jobs_store() const { return path(QStringLiteral("Runtime/jobs.dat")); }
    QString logs_folder(const QString& name) const { return path(QStringLiteral("Runtime/logs/") + name); }

    // The folders made at every start, parents first; existing ones are left alone.
    static QStringList start_up_folders();
    bool create_folders() const;

private:
    QString root_;
};

}  // namespace sonabrel
