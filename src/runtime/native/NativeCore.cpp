/*
 * Keeps the process's one core in a static slot, which shared() fills with the do-nothing base
 * whenever it is empty.
 */
#include "runtime/native/NativeCore.h"

namespace rt {

namespace {

std::shared_ptr<NativeCore>& sharedSlot() {
    static std::shared_ptr<NativeCore> core;
    return core;
}

} // namespace

std::shared_ptr<NativeCore> NativeCore::shared() {
    auto& core = sharedSlot();
    if (!core)
        core = std::make_shared<NativeCore>();
    return core;
}

void NativeCore::setShared(std::shared_ptr<NativeCore> core) {
    sharedSlot() = std::move(core);
}

} // namespace rt
