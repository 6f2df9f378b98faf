#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace sonabrel {

// Turns the bytes of one output channel into lines. A line feed, a carriage return or the pair
// CR LF ends a line (FFmpeg ends its progress lines with a lone carriage return). The bytes are
// split first and each whole line is then read as UTF-8 on its own: a character split between two
// reads is joined again, and a broken sequence at the end of one line (shown as U+FFFD) can never
// swallow the line end or the line after it.
class LineSplitter {
public:
    // The lines completed by `bytes`, without their line ends.
    QStringList feed(const QByteArray& bytes);
    // At the end of the channel: the last line when it had no line end, else nothing.
    QStringList finish();

private:
    QByteArray partial;
    bool after_carriage_return = false;
};

}  // namespace sonabrel
