// The game services of the facade's `gamecenter` slot.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class GameCenterAPI : public ExternalBaseAPI {};

} // namespace orvane
