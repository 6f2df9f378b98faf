/*
 * Builds text that a POSIX shell splits back into the same arguments: a word whose characters all
 * pass the plain test goes through untouched, another is wrapped in single quotes, and the words
 * are joined by blanks.
 */
#include "cli/shell_quote.h"

#include <algorithm>

namespace sonabrel::cli {

namespace {

bool plain(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringLiteral("-_./,:+@%").contains(c);
}

}  // namespace

QString shell_word(const QString& text) {
    // all_of is true for an empty range, so empty text needs its own test: it becomes '' instead
    // of vanishing from the line.
    const bool bare = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), plain);
    if (bare) {
        return text;
    }
    QString quoted = QStringLiteral("'");
    for (const QChar c : text) {
        if (c == QLatin1Char('\'')) {
            // A quote cannot stand inside single quotes, so they are closed and reopened around
            // it: it's becomes 'it'\''s'.
            quoted += QStringLiteral("'\\''");
        } else {
            quoted += c;
        }
    }
    return quoted + QLatin1Char('\'');
}

QString shell_line(const QStringList& words) {
    QStringList quoted;
    quoted.reserve(words.size());
    for (const QString& word : words) {
        quoted << shell_word(word);
    }
    return quoted.join(QLatin1Char(' '));
}

}  // namespace sonabrel::cli
