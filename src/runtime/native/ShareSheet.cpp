/*
 * Keeps the process-wide share sheet in one static slot, where shared() puts the base whenever the
 * slot is empty, including after setShared(nullptr).
 */
#include "runtime/native/ShareSheet.h"

namespace rt {

namespace {

std::shared_ptr<ShareSheet>& sharedSlot() {
    static std::shared_ptr<ShareSheet> sheet;
    return sheet;
}

} // namespace

std::shared_ptr<ShareSheet> ShareSheet::shared() {
    auto& sheet = sharedSlot();
    if (!sheet)
        sheet = std::make_shared<ShareSheet>();
    return sheet;
}

void ShareSheet::setShared(std::shared_ptr<ShareSheet> sheet) {
    sharedSlot() = std::move(sheet);
}

} // namespace rt
