#include "core/commands/command_parser.h"

#include <QCoreApplication>
#include <optional>

namespace sonabrel {

// Its messages go into the job's text and log, which stay in English whatever the language.

namespace {

const QChar kQuoteMark = QLatin1Char('"');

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
    if (first == line.size() || line[first] != kQuoteMark) {
        return line.mid(first);
    }
    const qsizetype last = line.lastIndexOf(kQuoteMark);
    if (last == first) {
        return std::nullopt;
    }
    return line.mid(first + 1, last - first - 1) + line.mid(last + 1);
}

// Where the program of one stage is written: [begin, end) in the text between the outer quotes.
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Splits the text between the outer quotes into stages and arguments.
class Splitter {
public:
    ParsedCommand run(const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == kQuoteMark) {
                if (in_quotes && i + 1 < text.size() && text[i + 1] == kQuoteMark) {
                    token += kQuoteMark;
                    ++i;
                } else {
                    in_quotes = !in_quotes;
                    start_token(i);
                    quote_opened_at_end_of_token = in_quotes;
                }
                continue;
            }
            quote_opened_at_end_of_token = false;
            if (in_quotes) {
                token += c;
            } else if (is_blank(c)) {
                end_token(i);
            } else if (c == QLatin1Char('|')) {
                end_token(i);
                seen_pipe = true;
                if (const QString error = end_stage(); !error.isEmpty()) {
                    return failure(error);
                }
            } else if (is_line_break(c)) {
                return failure(QStringLiteral("The command has a line break outside double quotes."));
            } else {
                token += c;
                start_token(i);
            }
        }
        if (in_quotes && !quote_opened_at_end_of_token) {
            return failure(QStringLiteral("The command has a double quote that is never closed."));
        }
        end_token(text.size());
        if (const QString error = end_stage(); !error.isEmpty()) {
            return failure(error);
        }
        ParsedCommand parsed;
        parsed.stages = stages;
        return parsed;
    }

    // Where each stage's program stands, once run() has read the text.
    const QList<Span>& program_spans() const { return spans; }

private:
    void start_token(qsizetype at) {
        if (!token_started) {
            token_begin = at;
        }
        token_started = true;
    }

    void end_token(qsizetype at) {
        if (token_started) {
            if (words.isEmpty()) {
                spans.append(Span{token_begin, at});
            }
            words.append(token);
        }
        token.clear();
        token_started = false;
    }

    // Returns an error text, or nothing when the stage was complete.
    QString end_stage() {
        if (words.isEmpty()) {
            return stages.isEmpty() && !seen_pipe
                       ? QStringLiteral("The command has no program to run.")
                       : QStringLiteral("The command has an empty stage around a \"|\".");
        }
        if (words.first().isEmpty()) {
            return QStringLiteral("The command names an empty program.");
        }
        stages.append(CommandStage{words.takeFirst(), words});
        words.clear();
        return QString();
    }

    QList<CommandStage> stages;
    QList<Span> spans;
    QStringList words;
    QString token;
    qsizetype token_begin = 0;
    bool token_started = false;
    bool in_quotes = false;
    bool seen_pipe = false;
    bool quote_opened_at_end_of_token = false;
};

}  // namespace

QString launch_text(const QString& command) {
    return command + kQuoteMark;
}

ParsedCommand parse_launch_text(const QString& line) {
    const std::optional<QString> inner = strip_outer_quotes(line);
    if (!inner) {
        return failure(QStringLiteral("The command has a double quote that is never closed."));
    }
    return Splitter().run(*inner);
}

ParsedCommand parse_command(const QString& command) {
    return parse_launch_text(launch_text(command));
}

std::optional<QString> with_programs(const QString& command, const QStringList& programs) {
    const QString line = launch_text(command);
    qsizetype first = 0;
    while (first < line.size() && is_blank(line[first])) {
        ++first;
    }
    const std::optional<QString> inner = strip_outer_quotes(line);
    if (!inner) {
        return std::nullopt;
    }
    // The text between the outer quotes starts after the opening one, when there is one; the
    // closing one is the quote the launch added after the command, so positions before it are the
    // command's own.
    const qsizetype offset = first < line.size() && line[first] == kQuoteMark ? first + 1 : first;
    Splitter splitter;
    const ParsedCommand parsed = splitter.run(*inner);
    if (!parsed.ok() || parsed.stages.size() != programs.size()) {
        return std::nullopt;
    }
    QString result = command;
    for (qsizetype stage = programs.size() - 1; stage >= 0; --stage) {
        const Span span = splitter.program_spans().at(stage);
        if (offset + span.end > command.size()) {
            return std::nullopt;
        }
        result.replace(offset + span.begin, span.end - span.begin, programs.at(stage));
    }
    return result;
}

}  // namespace sonabrel
