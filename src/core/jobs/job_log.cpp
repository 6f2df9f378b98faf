#include "core/jobs/job_log.h"

#include "core/jobs/log_housekeeping.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace sonabrel {

namespace {

constexpr qsizetype kNameLimit = 50;

QString base_name(const QString& input_path, const QDateTime& when) {
    return log_time_stamp(when) + QStringLiteral("-[") + job_log_name_part(input_path) +
           QStringLiteral("]-log");
}

}  // namespace

QString job_log_name_part(const QString& input_path) {
    QString name = QFileInfo(input_path).fileName().trimmed();
    if (name.size() > kNameLimit) {
        name = name.left(kNameLimit).trimmed();
    }
    return name;
}

QString job_log_file_name(const QString& input_path, const QDateTime& when) {
    return base_name(input_path, when) + QStringLiteral(".txt");
}

QString job_log_path(const QString& folder, const QString& input_path, const QDateTime& when) {
    return unique_log_path(folder, base_name(input_path, when), QStringLiteral(".txt"));
}

std::optional<QString> write_job_log(const QString& folder, const QString& input_path, const QString& text,
                                     const QDateTime& when) {
    if (!QDir().mkpath(folder)) {
        return std::nullopt;
    }
    const QString path = job_log_path(folder, input_path, when);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return std::nullopt;
    }
    file.write(text.toUtf8());
    if (!file.commit()) {
        return std::nullopt;
    }
    return path;
}

}  // namespace sonabrel
