#pragma once

#include "core/util/translation.h"

namespace sonabrel {

// The job store's messages, from its reader and its writer alike, under one translation context;
// named once here so that both files can share a translation unit (the unity build).
SONABREL_TRANSLATION_CONTEXT(JobStoreText)

}  // namespace sonabrel
