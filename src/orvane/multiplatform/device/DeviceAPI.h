// The device service of the facade's `device` slot: what the game runs on, local records, activation.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class DeviceAPI : public ExternalBaseAPI {};

} // namespace orvane
