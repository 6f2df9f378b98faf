/*
 * Adds and strips double quotes around text for commands and messages.
 */
#include "core/util/quoting.h"

namespace sonabrel {

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString unquoted(const QString& text) {
    // The size test keeps a lone quote from counting as both ends.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
        return text.mid(1, text.size() - 2);
    }
    return text;
}

QString quoted_argument(const QString& text) {
    QString doubled = text;
    // a"b becomes "a""b" once wrapped.
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return quoted(doubled);
}

}  // namespace sonabrel
