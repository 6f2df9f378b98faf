#include "core/codecs/atempo_table.h"

#include "core/util/quoting.h"

namespace sonabrel {

namespace {

// FFmpeg's atempo takes factors from 0.5 to 100 only. A change to less than half the rate ("60 to
// 24") is therefore made of two elements, half speed and then the rest, so that the same job runs.
QString rate_change(const QString& source, const QString& target) {
    if (target.toDouble() / source.toDouble() >= 0.5) {
        return QStringLiteral("atempo=") + target + QLatin1Char('/') + source;
    }
    return QStringLiteral("atempo=0.5,atempo=") + target + QLatin1Char('/') + QString::number(source.toDouble() / 2);
}

ChoiceTable make_atempo_choices() {
    ChoiceTable table;
    table.append(QStringLiteral("Original"), QString());
    // Rates are written exactly as listed: the texts go into labels and into the filter unchanged.
    const QStringList rates = {QStringLiteral("23.976"), QStringLiteral("24"), QStringLiteral("25"),
                               QStringLiteral("29.97"),  QStringLiteral("50"), QStringLiteral("60")};
    for (const QString& source : rates) {
        for (const QString& target : rates) {
            if (source != target) {
                table.append(source + QStringLiteral(" to ") + target, quoted(rate_change(source, target)));
            }
        }
    }
    const QList<ChoiceTable::Row> fixed = {
        {QStringLiteral("1/4 Slow-down"), QStringLiteral("atempo=0.5,atempo=0.5")},
        {QStringLiteral("1/2 Slow-down"), QStringLiteral("atempo=0.5")},
        {QStringLiteral("3/4 Slow-down"), QStringLiteral("atempo=0.75")},
        {QStringLiteral("1/4 Speed-up"), QStringLiteral("atempo=1.25")},
        {QStringLiteral("1/2 Speed-up"), QStringLiteral("atempo=1.5")},
        {QStringLiteral("3/4 Speed-up"), QStringLiteral("atempo=1.75")},
        {QStringLiteral("2x Speed-up"), QStringLiteral("atempo=2.0")},
        {QStringLiteral("2.5x Speed-up"), QStringLiteral("atempo=2.5")},
        {QStringLiteral("3x Speed-up"), QStringLiteral("atempo=3.0")},
        {QStringLiteral("3.5x Speed-up"), QStringLiteral("atempo=3.5")},
        {QStringLiteral("4x Speed-up"), QStringLiteral("atempo=4.0")},
    };
    for (const ChoiceTable::Row& row : fixed) {
        table.append(row.label, quoted(row.fragment));
    }
    return table;
}

}  // namespace

const ChoiceTable& acodec_atempo_choices() {
    static const ChoiceTable table = make_atempo_choices();
    return table;
}

}  // namespace sonabrel
