#include "core/codecs/codec_registry.h"

#include "core/codecs/codec_descriptions.h"
#include "core/codecs/codec_labels.h"

namespace sonabrel {

namespace {

// Adding a codec: its file defines the description, and one line here links it in.
using DescriptionFunction = const CodecDescription& (*)();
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
        if (description().label == label) {
            return &description();
        }
    }
    return nullptr;
}

QList<const CodecDescription*> registered_codecs() {
    QList<const CodecDescription*> codecs;
    for (const QString& label : codec_labels()) {
        if (const CodecDescription* codec = codec_description(label)) {
            codecs << codec;
        }
    }
    return codecs;
}

ChoiceTable encoder_dropdownmenu_choices(const QString& fdkaac_path, const QString& qaac_path) {
    ChoiceTable table;
    for (const QString& label : codec_labels()) {
        table.append(label, encoder_fragment(label, fdkaac_path, qaac_path));
    }
    return table;
}

}  // namespace sonabrel
