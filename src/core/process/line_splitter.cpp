/*
 * Cuts a byte stream into lines, keeping the unfinished line and whether a carriage return came
 * last from one feed() to the next. Call finish() once after the last feed().
 */
#include "core/process/line_splitter.h"

namespace sonabrel {

QStringList LineSplitter::feed(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r') {
            after_carriage_return = false;
            continue;
        }
        partial.append(bytes.constData() + start, i - start);
        start = i + 1;
        // The line feed of a CR LF pair: the carriage return has ended the line already.
        if (c == '\n' && after_carriage_return) {
            // The flag outlives the call: "a\r" then "\nb\n" gives "a", then "b", with no empty
            // line between.
            after_carriage_return = false;
            continue;
        }
        lines.append(QString::fromUtf8(partial));
        partial.clear();
        after_carriage_return = c == '\r';
    }
    // No line end yet: the tail waits as bytes, undecoded.
    partial.append(bytes.constData() + start, bytes.size() - start);
    return lines;
}

QStringList LineSplitter::finish() {
    after_carriage_return = false;
    if (partial.isEmpty()) {
        return {};
    }
    QStringList last{QString::fromUtf8(partial)};
    partial.clear();
    return last;
}

}  // namespace sonabrel
