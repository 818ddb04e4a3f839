// The banner ad service of the facade's `banners` slot, empty in this game.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class BannersAPI : public ExternalBaseAPI {};

} // namespace orvane
