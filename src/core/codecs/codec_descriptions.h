#pragma once

#include "core/codecs/codec_description.h"

namespace sonabrel {

// One description per codec, each defined in the codec's own file (ac3.cpp, ...). Only the ones
// listed in codec_registry.cpp are linked into the program.
const CodecDescription& ac3_description();
const CodecDescription& aac_description();
const CodecDescription& eac3_description();
const CodecDescription& dts_description();
const CodecDescription& opus_description();
const CodecDescription& mp3_description();
const CodecDescription& flac_description();
const CodecDescription& alac_description();
const CodecDescription& fdkaac_description();
const CodecDescription& qaac_description();

}  // namespace sonabrel
