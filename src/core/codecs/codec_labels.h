#pragma once

#include <QString>
#include <QStringList>

namespace sonabrel {

// The ten codec labels of the codec selectors, in menu order.
QStringList codec_labels();

// `encoder_dropdownmenu_choices`: the FFmpeg encoder fragment each label puts after the stream map.
// FDK-AAC and QAAC map to their stored encoder paths, which no command takes from here.
QString encoder_fragment(const QString& label, const QString& fdkaac_path, const QString& qaac_path);

}  // namespace sonabrel
