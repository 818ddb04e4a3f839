// The one map from SDL's key codes to the key codes of the game's keyboard events (letters as
// their capitals, 32 space, 37 to 40 the arrows, 46 Delete, 16 to 18 shift, ctrl and alt, ...);
// 0 for a key without one.
#pragma once

#include <cstdint>

namespace rt {

unsigned keyCodeOfSdl(std::int32_t key);

} // namespace rt
