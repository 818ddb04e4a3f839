// The rating prompt service of the facade's `rating` slot.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class RatingAPI : public ExternalBaseAPI {};

} // namespace orvane
