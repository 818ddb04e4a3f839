// The social network service of the facade's `facebook` slot.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class FacebookAPI : public ExternalBaseAPI {};

} // namespace orvane
