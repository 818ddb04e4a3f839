/*
 * Defines the virtual destructor out of line; it does no extra work.
 */
#include "pwk/viewcontroller/player/VCPlayerBoostersPWK.h"

namespace pwk {

VCPlayerBoostersPWK::~VCPlayerBoostersPWK() = default;

} // namespace pwk
