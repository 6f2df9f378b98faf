/*
 * Translates options between their in-memory types and the words stored in config.ini. Most
 * readers test for one exact, case-sensitive word and take the default otherwise; the job count is
 * parsed and clamped instead.
 */
#include "core/settings/option_words.h"

#include <QRegularExpression>
#include <QThread>

namespace sonabrel {

QString progress_view_word(ProgressView view) {
    return view == ProgressView::Debug ? QStringLiteral("Debug") : QStringLiteral("Default");
}

ProgressView progress_view_from_word(const QString& word) {
    return word == QLatin1String("Debug") ? ProgressView::Debug : ProgressView::Default;
}

QString auto_close_word(bool on) {
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

bool auto_close_from_word(const QString& word) {
    return word != QLatin1String("off");
}

int simultaneous_jobs_limit() {
    return qMax(1, QThread::idealThreadCount());
}

int simultaneous_jobs_from_word(const QString& word, int limit) {
    // qBound needs an upper end of at least 1, so a limit of 0 or less is raised.
    limit = qMax(1, limit);
    // Leading zeros don't count towards the 18 digits, a length that fits a qlonglong: "007"
    // captures "7".
    static const QRegularExpression whole_number(QStringLiteral("^([+-]?)0*(\\d{1,18})$"));
    const QRegularExpressionMatch match = whole_number.match(word.trimmed());
    if (!match.hasMatch()) {
        // A number too long to read is still far above the limit.
        static const QRegularExpression long_number(QStringLiteral("^\\+?\\d+$"));
        // A minus sign doesn't match here, so an overlong negative number gives 1.
        return long_number.match(word.trimmed()).hasMatch() ? limit : 1;
    }
    const qlonglong value = match.captured(2).toLongLong();
    if (match.captured(1) == QLatin1String("-")) {
        return 1;
    }
    // With a limit of 8, "12" gives 8 and "0" gives 1.
    return int(qBound(qlonglong(1), value, qlonglong(limit)));
}

QString simultaneous_jobs_word(int jobs) {
    return QString::number(jobs);
}

QString keep_tags_word(bool keep) {
    return keep ? QStringLiteral("yes") : QStringLiteral("no");
}

bool keep_tags_from_word(const QString& word) {
    return word == QLatin1String("yes");
}

QString look_word(Look look) {
    return look == Look::Desktop ? QStringLiteral("desktop") : QStringLiteral("sonabrel");
}

Look look_from_word(const QString& word) {
    return word == QLatin1String("desktop") ? Look::Desktop : Look::Sonabrel;
}

}  // namespace sonabrel
