#pragma once

#include <QJsonObject>
#include <QString>

namespace sonabrel::cli {

// What the command line prints: results on its standard output, messages on its error stream, each
// written at once (a pipe reader sees a line as soon as it is complete).

void write_out(const QString& text);
void write_err(const QString& text);

// A message about something that went wrong, on one line of the error stream:
// "sonabrel-cli: <text>".
void complain(const QString& text);

// One JSON object on one line of the standard output.
void write_json(const QJsonObject& object);

// Whether the error stream is a terminal (progress bars are drawn there only).
bool error_stream_is_terminal();
// Its width in columns; 80 when it cannot be told.
int error_stream_columns();

}  // namespace sonabrel::cli
