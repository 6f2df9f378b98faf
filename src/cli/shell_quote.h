#pragma once

#include <QString>
#include <QStringList>

namespace sonabrel::cli {

// `text` as one word of a POSIX shell: left bare when it holds only characters no shell reads
// specially, else between single quotes, each single quote inside written as '\''. Every shell
// of the POSIX family reads it back unchanged, whatever the text holds ($, `, ", \, blanks, ...).
QString shell_word(const QString& text);

// The words joined by blanks, each quoted as shell_word() does.
QString shell_line(const QStringList& words);

}  // namespace sonabrel::cli
