// The privacy consent service of the facade's `privacy` slot.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class PrivacyAPI : public ExternalBaseAPI {};

} // namespace orvane
