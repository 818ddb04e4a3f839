// A posed slot: its tint and the attachment it shows now (null: nothing).
#pragma once
#include "runtime/skeleton/Attachment.h"
#include "runtime/skeleton/SlotData.h"

namespace rt {

struct Slot {
    const SlotData* data = nullptr;
    SkeletonColor color;
    const Attachment* attachment = nullptr;
};

} // namespace rt
