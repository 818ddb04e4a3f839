// The rewarded video hub of the facade's `videos` slot.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class VideosAPI : public ExternalBaseAPI {};

} // namespace orvane
