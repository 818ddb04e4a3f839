// The push and local notification service of the facade's `push` slot.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class PushAPI : public ExternalBaseAPI {};

} // namespace orvane
