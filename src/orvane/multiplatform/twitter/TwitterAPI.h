// The microblog service of the facade's `twitter` slot.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class TwitterAPI : public ExternalBaseAPI {};

} // namespace orvane
