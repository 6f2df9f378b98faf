#pragma once

#include <QString>

namespace sonabrel {

// The program's one quoting rule for text that goes into a command, and its two plain helpers.

// `text` between double quotes, as it is ("film.mkv" for film.mkv): for messages and info lines.
QString quoted(const QString& text);

// `text` without one pair of double quotes around it; anything else comes back unchanged.
QString unquoted(const QString& text);

// Quotes one argument so that the command parser gives it back unchanged, inner double quotes
// included (each is doubled). Paths without double quotes get the plain "<path>" form.
QString quoted_argument(const QString& text);

}  // namespace sonabrel
