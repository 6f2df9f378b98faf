#include "core/commands/job_line.h"

#include <QStringList>
#include <array>
#include <charconv>
#include <cmath>

namespace sonabrel {

namespace {

const QString kDurationMarker = QStringLiteral(">>>>  Duration =");
const QString kArrows = QStringLiteral(">>>>");

// The text after the first `start`, up to the first `end` that follows it (or to the line's end
// when `end` is empty or absent). Nothing when `start` is missing.
std::optional<QString> text_between(const QString& line, const QString& start, const QString& end) {
    const qsizetype from = line.indexOf(start);
    if (from < 0) {
        return std::nullopt;
    }
    const qsizetype begin = from + start.size();
    const qsizetype to = end.isEmpty() ? -1 : line.indexOf(end, begin);
    return to < 0 ? line.mid(begin) : line.mid(begin, to - begin);
}

}  // namespace

QString job_duration_text(std::optional<double> duration_ms) {
    if (!duration_ms || !std::isfinite(*duration_ms)) {
        return QStringLiteral("None");
    }
    // The fixed form's shortest round trip: a track's milliseconds never need an exponent.
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), *duration_ms, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    if (!text.contains(QLatin1Char('.'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString job_line(const QString& codec, const QString& input_name, const QString& command,
                 const QString& duration_text, const QString& output_path) {
    const QString separator = QString::fromLatin1(kJobFieldSeparator);
    return QStringLiteral("Codec: ") + codec + separator + QLatin1Char('"') + input_name + QLatin1Char('"') +
           separator + QStringLiteral("Command: ") + command + separator + QStringLiteral("Duration = ") +
           duration_text + separator + QStringLiteral("Output Filename = [") + output_path + QLatin1Char(']');
}

QString make_job_line(const QString& codec, const QString& input_name, const QString& command,
                      std::optional<double> duration_ms, const QString& output_path) {
    return job_line(codec, input_name, command, job_duration_text(duration_ms), output_path);
}

QString job_command(const QString& line) {
    return text_between(line, QStringLiteral("Command:"), kDurationMarker).value_or(QString()).trimmed();
}

JobDurationField job_duration(const QString& line) {
    const qsizetype command = line.indexOf(QStringLiteral("Command:"));
    if (command < 0) {
        return {};
    }
    const auto text = text_between(line.mid(command), kDurationMarker, kArrows);
    if (!text) {
        return {};
    }
    const QString value = text->trimmed();
    if (value == QLatin1String("None")) {
        return {JobDurationField::Kind::None, 0.0};
    }
    bool ok = false;
    const double ms = value.toDouble(&ok);
    if (!ok || !std::isfinite(ms)) {
        return {};
    }
    return {JobDurationField::Kind::Milliseconds, ms};
}

QString job_input_name(const QString& line) {
    return text_between(line, kArrows, kArrows).value_or(QString()).trimmed();
}

QString job_codec(const QString& line) {
    return text_between(line, QStringLiteral("Codec: "), QStringLiteral("  >>>>"))
        .value_or(QString())
        .trimmed()
        .toUpper();
}

QString job_output_path(const QString& line) {
    const QString field =
        text_between(line, QStringLiteral("Output Filename ="), QString()).value_or(QString()).trimmed();
    return field.size() < 2 ? QString() : field.mid(1, field.size() - 2);
}

}  // namespace sonabrel
