#include "core/platform/platform.h"

#include <QDir>

namespace sonabrel::platform {

QString executable_suffix() {
#ifdef Q_OS_WIN
    return QStringLiteral(".exe");
#else
    return QString();
#endif
}

QString ffmpeg_display_name() { return QStringLiteral("ffmpeg") + executable_suffix(); }

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace sonabrel::platform
