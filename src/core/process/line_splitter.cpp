#include "core/process/line_splitter.h"

namespace sonabrel {

QStringList LineSplitter::feed(const QByteArray& bytes) {
    const QString text = decoder.decode(bytes);
    QStringList lines;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            // The line feed of a CR LF pair: the carriage return has ended the line already.
            if (!after_carriage_return) {
                lines.append(partial);
                partial.clear();
            }
            after_carriage_return = false;
        } else if (c == QLatin1Char('\r')) {
            lines.append(partial);
            partial.clear();
            after_carriage_return = true;
        } else {
            partial += c;
            after_carriage_return = false;
        }
    }
    return lines;
}

QStringList LineSplitter::finish() {
    after_carriage_return = false;
    decoder.resetState();
    if (partial.isEmpty()) {
        return {};
    }
    QStringList last{partial};
    partial.clear();
    return last;
}

}  // namespace sonabrel
