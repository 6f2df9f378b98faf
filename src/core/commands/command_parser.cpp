#include "core/commands/command_parser.h"

#include "core/util/translation.h"

#include <QCoreApplication>
#include <optional>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT("CommandParser")

namespace {

const QChar kQuote = QLatin1Char('"');

ParsedCommand failure(const QString& message) {
    ParsedCommand parsed;
    parsed.error = message;
    return parsed;
}

bool is_blank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool is_line_break(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The interpreter's own quote handling for "cmd /c <line>": when the line starts with a quote,
// that quote and the last quote of the line are removed and everything else is kept.
std::optional<QString> strip_outer_quotes(const QString& line) {
    qsizetype first = 0;
    while (first < line.size() && is_blank(line[first])) {
        ++first;
    }
    if (first == line.size() || line[first] != kQuote) {
        return line.mid(first);
    }
    const qsizetype last = line.lastIndexOf(kQuote);
    if (last == first) {
        return std::nullopt;
    }
    return line.mid(first + 1, last - first - 1) + line.mid(last + 1);
}

// Splits the text between the outer quotes into stages and arguments.
class Splitter {
public:
    ParsedCommand run(const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == kQuote) {
                if (in_quotes && i + 1 < text.size() && text[i + 1] == kQuote) {
                    token += kQuote;
                    ++i;
                } else {
                    in_quotes = !in_quotes;
                    token_started = true;
                    quote_opened_at_end_of_token = in_quotes;
                }
                continue;
            }
            quote_opened_at_end_of_token = false;
            if (in_quotes) {
                token += c;
            } else if (is_blank(c)) {
                end_token();
            } else if (c == QLatin1Char('|')) {
                end_token();
                seen_pipe = true;
                if (const QString error = end_stage(); !error.isEmpty()) {
                    return failure(error);
                }
            } else if (is_line_break(c)) {
                return failure(tr("The command has a line break outside double quotes."));
            } else {
                token += c;
                token_started = true;
            }
        }
        if (in_quotes && !quote_opened_at_end_of_token) {
            return failure(tr("The command has a double quote that is never closed."));
        }
        end_token();
        if (const QString error = end_stage(); !error.isEmpty()) {
            return failure(error);
        }
        ParsedCommand parsed;
        parsed.stages = stages;
        return parsed;
    }

private:
    void end_token() {
        if (token_started) {
            words.append(token);
        }
        token.clear();
        token_started = false;
    }

    // Returns an error text, or nothing when the stage was complete.
    QString end_stage() {
        if (words.isEmpty()) {
            return stages.isEmpty() && !seen_pipe ? tr("The command has no program to run.")
                                                  : tr("The command has an empty stage around a \"|\".");
        }
        if (words.first().isEmpty()) {
            return tr("The command names an empty program.");
        }
        stages.append(CommandStage{words.takeFirst(), words});
        words.clear();
        return QString();
    }

    QList<CommandStage> stages;
    QStringList words;
    QString token;
    bool token_started = false;
    bool in_quotes = false;
    bool seen_pipe = false;
    bool quote_opened_at_end_of_token = false;
};

}  // namespace

QString launch_text(const QString& command) {
    return command + kQuote;
}

ParsedCommand parse_launch_text(const QString& line) {
    const std::optional<QString> inner = strip_outer_quotes(line);
    if (!inner) {
        return failure(tr("The command has a double quote that is never closed."));
    }
    return Splitter().run(*inner);
}

ParsedCommand parse_command(const QString& command) {
    return parse_launch_text(launch_text(command));
}

}  // namespace sonabrel
