/*
 * Works out whether a DTS copy job is set up on a track that is reported as something other than
 * DTS, and builds the translated warning for it; an empty string means there is nothing to say.
 */
#include "core/codecs/dts_source.h"

#include "core/source/media_report.h"

#include "core/util/translation.h"

#include <QCoreApplication>

namespace sonabrel {

SONABREL_TRANSLATION_CONTEXT(DtsSourceText)

QString dts_copy_mode_notice(const QString& codec, const QString& segment, const AudioTrackReport* track,
                             int track_number) {
    if (codec != QLatin1String("DTS") || track == nullptr || !track->format.reported()) {
        return {};
    }
    // The encoder mode names FFmpeg's DTS encoder; the copy modes copy.
    if (segment.contains(QLatin1String("-c:a dca")) || !segment.contains(QLatin1String("-c:a copy"))) {
        return {};
    }
    const QString format = track->format.value.trimmed();
    // The prefix match ignores case, so "dts" and "DTS-HD MA" both end here, while "AC-3" goes on
    // to the message.
    if (format.startsWith(QLatin1String("DTS"), Qt::CaseInsensitive)) {
        return {};
    }
    const QString mode =
        segment.contains(QLatin1String("dca_core")) ? DtsSourceText::tr("Reduce to Core") : DtsSourceText::tr("Extract HD Track");
    // arg() fills the lowest marker still open, so mode, number and format must keep this order.
    return DtsSourceText::tr("The DTS setting \"%1\" copies a DTS track as it is, but Track #%2 is %3, not DTS: the job "
              "would fail.\n\n"
              "The copy modes (\"Reduce to Core\" and \"Extract HD Track\") need a DTS source track. To "
              "convert any other track to DTS, choose \"DTS Encoder\" under \"DTS Settings :\" in the DTS "
              "settings window.")
        .arg(mode)
        .arg(track_number)
        .arg(format);
}

}  // namespace sonabrel
