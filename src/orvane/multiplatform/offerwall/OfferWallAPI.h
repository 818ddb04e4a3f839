// The offer-wall hub of the facade's `offerwall` slot.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class OfferWallAPI : public ExternalBaseAPI {};

} // namespace orvane
