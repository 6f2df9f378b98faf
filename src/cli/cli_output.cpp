/*
 * Writes the program's text to its two standard streams as UTF-8 and asks the system about the
 * terminal behind the error stream. Everything printed passes through one helper that flushes
 * after each call.
 */
#include "cli/cli_output.h"

#include <QJsonDocument>

#include <sys/ioctl.h>
#include <unistd.h>
#include <cstdio>

namespace sonabrel::cli {

namespace {

// The size is passed along, so the text needs no terminating zero and may be empty.
void write(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

void write_out(const QString& text) {
    write(stdout, text);
}

void write_err(const QString& text) {
    write(stderr, text);
}

void complain(const QString& text) {
    QString line = text;
    // One line: a reason that brings its own line breaks (a tool's message) is joined up.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    write_err(QStringLiteral("sonabrel-cli: ") + line.trimmed() + QLatin1Char('\n'));
}

void write_json(const QJsonObject& object) {
    // Compact form contains no line breaks, which keeps one object to one line.
    write_out(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)) + QLatin1Char('\n'));
}

bool error_stream_is_terminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

int error_stream_columns() {
    struct winsize size {};
    // A terminal may answer with a width of 0, which counts as unknown.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return 80;
}

}  // namespace sonabrel::cli
