// The interstitial ad hub of the facade's `ads` slot.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class AdsAPI : public ExternalBaseAPI {};

} // namespace orvane
