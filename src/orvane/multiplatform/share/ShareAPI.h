// The system share sheet service of the facade's `share` slot.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class ShareAPI : public ExternalBaseAPI {};

} // namespace orvane
