/*
 * Works out the track menu of a batch list from the media reports of its files. The most frequent
 * track count sets the number of entries, and labels carry details only when the files agree on
 * them. Agreement is judged on the text the labels would show, so comparison and display use the
 * same helper.
 */
#include "core/batch/track_survey.h"

#include <QStringList>
#include <algorithm>
#include <tuple>

namespace sonabrel {

namespace {

// A detail as the labels show it; what MediaInfo does not report reads "None".
QString detail(const ProbeField& field) {
    return field.reported() ? field.value : QStringLiteral("None");
}

std::tuple<QString, QString, QString> details(const AudioTrackReport& track) {
    return {detail(track.language), detail(track.format), detail(track.channels)};
}

}  // namespace

int most_frequent_track_count(const QList<MediaReport>& reports) {
    QStringList counts;
    for (const MediaReport& report : reports) {
        if (report.audio_count) {
            counts << QString::number(*report.audio_count);
        }
    }
    // Sorting puts equal counts side by side, so the loop can measure runs. Counts 2, 10, 2, 10
    // become "10", "10", "2", "2": both runs are 2 long and 10 wins.
    std::sort(counts.begin(), counts.end());
    QString best;
    qsizetype best_frequency = 0;
    for (qsizetype i = 0; i < counts.size();) {
        qsizetype next = i;
        while (next < counts.size() && counts[next] == counts[i]) {
            ++next;
        }
        // Strictly more: on a tie the count that came first in text order stays.
        if (next - i > best_frequency) {
            best = counts[i];
            best_frequency = next - i;
        }
        i = next;
    }
    return best.toInt();
}

bool track_details_common(const QList<MediaReport>& reports) {
    qsizetype positions = 0;
    for (const MediaReport& report : reports) {
        // The longest list sets the range, so a disagreement at a position beyond the menu's
        // entries also removes the details from the labels.
        positions = std::max(positions, report.audio.size());
    }
    for (qsizetype index = 0; index < positions; ++index) {
        const AudioTrackReport* first = nullptr;
        for (const MediaReport& report : reports) {
            const AudioTrackReport* track = report.track(static_cast<int>(index));
            if (track == nullptr) {
                continue;
            }
            if (first == nullptr) {
                // Comparing with the first track found is enough: tracks equal to it are equal to
                // each other.
                first = track;
            } else if (details(*track) != details(*first)) {
                return false;
            }
        }
    }
    return true;
}

TrackTable survey_tracks(const QList<MediaReport>& reports) {
    const int count = most_frequent_track_count(reports);
    const bool common = track_details_common(reports);
    TrackTable choices;
    for (int index = 0; index < count; ++index) {
        QString label = QStringLiteral("Track #%1").arg(index + 1);
        if (common) {
            // The details of the first file that has the track; the files agree on them.
            const AudioTrackReport* track = nullptr;
            for (const MediaReport& report : reports) {
                if ((track = report.track(index)) != nullptr) {
                    break;
                }
            }
            // Stands in when no report has a track here, as the count and the track list are
            // separate fields.
            const AudioTrackReport none;
            const auto [language, format, channels] = details(track ? *track : none);
            // left_out_notice cuts the label at the three blanks and the bracket, so the two must
            // change together.
            label += QStringLiteral("   (%1, %2, chnl %3)").arg(language, format, channels);
        }
        choices.append({label, stream_map_fragment(index)});
    }
    return choices;
}

}  // namespace sonabrel
