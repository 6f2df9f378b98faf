/*
 * Works out how long a job's output will last from the track's length and the tempo filters in its
 * command. output_duration_ms divides the length by command_tempo, which multiplies the atempo
 * values found in the first stage's last audio filter option. A command or value that cannot be
 * read gives a tempo of 1, which leaves the length as it was.
 */
#include "core/jobs/output_tempo.h"

#include "core/commands/command_parser.h"

#include <QStringList>
#include <cmath>

namespace sonabrel {

namespace {

// A tempo as FFmpeg evaluates the option: a decimal, or one number over another ("25/24").
std::optional<double> tempo_value(QString text) {
    // The caller cuts at the first "=", so "atempo=tempo=1.25" arrives here as "tempo=1.25".
    if (text.startsWith(QLatin1String("tempo="))) {
        text = text.mid(6);
    }
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() > 2) {
        return std::nullopt;
    }
    bool ok = false;
    double value = parts.first().trimmed().toDouble(&ok);
    if (!ok) {
        return std::nullopt;
    }
    if (parts.size() == 2) {
        const double divisor = parts.last().trimmed().toDouble(&ok);
        if (!ok || divisor == 0.0) {
            return std::nullopt;
        }
        value /= divisor;
    }
    if (!std::isfinite(value) || value <= 0.0) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

double command_tempo(const QString& command) {
    const ParsedCommand parsed = parse_command(command);
    if (!parsed.ok() || parsed.stages.isEmpty()) {
        return 1.0;
    }
    // FFmpeg takes the last filter option given for the output, custom arguments included.
    const QStringList& arguments = parsed.stages.first().arguments;
    QString filter;
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-af") || arguments[i] == QLatin1String("-filter:a")) {
            filter = arguments[i + 1];
        }
    }
    // Tempos in a row multiply: "atempo=2,atempo=1.5" gives 3.
    double tempo = 1.0;
    for (const QString& chain : filter.split(QLatin1Char(';'))) {
        for (const QString& element : chain.split(QLatin1Char(','))) {
            const QString trimmed = element.trimmed();
            const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
            // Without "=" `equals` is -1 and left() returns the whole text. The section drops an
            // instance label, so "atempo@a=1.5" still counts as atempo.
            const QString name = trimmed.left(equals).section(QLatin1Char('@'), 0, 0);
            if (name != QLatin1String("atempo")) {
                continue;
            }
            // atempo without a value keeps its default of 1.
            if (equals < 0) {
                continue;
            }
            const std::optional<double> value = tempo_value(trimmed.mid(equals + 1));
            if (!value) {
                // One unreadable value discards the product so far: 1.5 followed by "x" gives 1,
                // not 1.5.
                return 1.0;
            }
            tempo *= *value;
        }
    }
    return tempo;
}

std::optional<double> output_duration_ms(std::optional<double> duration_ms, const QString& command) {
    if (!duration_ms) {
        return std::nullopt;
    }
    // 600000 ms at a tempo of 1.25 become 480000 ms.
    return *duration_ms / command_tempo(command);
}

}  // namespace sonabrel
