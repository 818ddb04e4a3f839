// The configuration file service of the facade's `config` slot, which the entry object must fill.
// So far the slot's plain default with no operations; the service's own operations join it here.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class ConfigAPI : public ExternalBaseAPI {};

} // namespace orvane
