#pragma once

#include "core/codecs/choice_table.h"
#include "core/codecs/codec_description.h"

#include <QList>

namespace sonabrel {

// The description of a codec label ("AC3", ...), or null for a label without one.
const CodecDescription* codec_description(const QString& label);

// Every registered description, in the codec menu's order.
QList<const CodecDescription*> registered_codecs();

// The ten codec labels of the codec selectors, in menu order.
QStringList codec_labels();

// Whether the codec of this label pipes FFmpeg's output into an external encoder (FDK-AAC, QAAC).
bool is_piped_codec(const QString& label);

// `encoder_dropdownmenu_choices`: the codec labels in menu order with their encoder fragments
// (FDK-AAC and QAAC show their stored encoder paths, which no command takes from here).
ChoiceTable encoder_dropdownmenu_choices(const QString& fdkaac_path, const QString& qaac_path);

}  // namespace sonabrel
