// The phases of a touch: pressed, moving, held still, lifted, or a pointer passing over without
// being pressed.
#pragma once

namespace rt {

enum class TouchPhase { began, moved, stationary, ended, hover };

} // namespace rt
