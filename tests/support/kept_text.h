#pragma once

#include <QString>
#include <QStringList>

namespace sonabrel::test {

// A run's lines as its kept text holds them: a progress line that the next progress line replaced
// (as on FFmpeg's own display) is dropped.
inline QString without_replaced_progress(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = lines.size() - 2; i >= 0; --i) {
        if (lines[i].startsWith(QStringLiteral("size=")) &&
            lines[i + 1].startsWith(QStringLiteral("size="))) {
            lines.removeAt(i);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace sonabrel::test
