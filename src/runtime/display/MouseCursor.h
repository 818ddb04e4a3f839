// The desktop pointer's look over the GPU display: the system's own, or the hand of a button.
#pragma once

namespace rt {

enum class MouseCursor { automatic, button };

} // namespace rt
