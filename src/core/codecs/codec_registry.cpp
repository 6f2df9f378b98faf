/*
 * Keeps one ordered table of codec descriptions and answers label questions from it. Lookups walk
 * the table from the start, and the lists are built in its order, so moving a line changes the
 * menus as well.
 */
#include "core/codecs/codec_registry.h"

#include "core/codecs/codec_descriptions.h"

namespace sonabrel {

namespace {

// Adding a codec: its file defines the description, and one line here links it in.
using DescriptionFunction = const CodecDescription& (*)();
// Stores functions, not objects, so filling this table builds no description; each is fetched when
// a lookup calls its function.
const DescriptionFunction kDescriptions[] = {
    &ac3_description,
    &aac_description,
    &eac3_description,
    &dts_description,
    &opus_description,
    &mp3_description,
    &flac_description,
    &alac_description,
    &fdkaac_description,
    &qaac_description,
};

}  // namespace

const CodecDescription* codec_description(const QString& label) {
    for (DescriptionFunction description : kDescriptions) {
        // The match is exact and case-sensitive: "dts" does not find "DTS".
        if (description().label == label) {
            return &description();
        }
    }
    return nullptr;
}

QList<const CodecDescription*> registered_codecs() {
    QList<const CodecDescription*> codecs;
    for (DescriptionFunction description : kDescriptions) {
        codecs << &description();
    }
    return codecs;
}

QStringList codec_labels() {
    QStringList labels;
    for (DescriptionFunction description : kDescriptions) {
        labels << description().label;
    }
    return labels;
}

bool is_piped_codec(const QString& label) {
    const CodecDescription* codec = codec_description(label);
    // An unknown label counts as not piped.
    return codec != nullptr && codec->piped();
}

ChoiceTable encoder_dropdownmenu_choices(const QString& fdkaac_path, const QString& qaac_path) {
    ChoiceTable table;
    for (DescriptionFunction description : kDescriptions) {
        const CodecDescription& codec = description();
        // There is no default branch, so a new PipedEncoder value needs its own case or its codec
        // gets no row.
        switch (codec.piped_encoder) {
            case PipedEncoder::None:
                table.append(codec.label, codec.encoder_fragment);
                break;
            case PipedEncoder::Fdkaac:
                // The path is entered as given; an empty one still yields a row.
                table.append(codec.label, fdkaac_path);
                break;
            case PipedEncoder::Qaac:
                table.append(codec.label, qaac_path);
                break;
        }
    }
    return table;
}

}  // namespace sonabrel
