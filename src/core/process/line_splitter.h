#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringList>

namespace sonabrel {

// Turns the bytes of one output channel into lines. A line feed, a carriage return or the pair
// CR LF ends a line (FFmpeg ends its progress lines with a lone carriage return); the text is UTF-8,
// and a character split between two reads is joined again.
class LineSplitter {
public:
    // The lines completed by `bytes`, without their line ends.
    QStringList feed(const QByteArray& bytes);
    // At the end of the channel: the last line when it had no line end, else nothing.
    QStringList finish();

private:
    QStringDecoder decoder{QStringDecoder::Utf8};
    QString partial;
    bool after_carriage_return = false;
};

}  // namespace sonabrel
