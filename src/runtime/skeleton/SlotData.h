// A slot of the setup pose: the bone it hangs on, its tint and the attachment it shows at first.
// Slots draw in the order they are listed.
#pragma once
#include "runtime/skeleton/SkeletonColor.h"
#include <string>

namespace rt {

struct SlotData {
    std::string name;
    int bone = 0;
    SkeletonColor color;
    // Empty: the slot shows nothing until an animation switches an attachment in.
    std::string attachment;
};

} // namespace rt
