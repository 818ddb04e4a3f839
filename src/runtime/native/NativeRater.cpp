/*
 * Keeps the process's one rater in a static slot; listeners stay with the rater they were added to
 * when setShared() replaces it.
 */
#include "runtime/native/NativeRater.h"

namespace rt {

namespace {

std::shared_ptr<NativeRater>& sharedSlot() {
    static std::shared_ptr<NativeRater> rater;
    return rater;
}

} // namespace

std::shared_ptr<NativeRater> NativeRater::shared() {
    auto& rater = sharedSlot();
    if (!rater)
        rater = std::make_shared<NativeRater>();
    return rater;
}

void NativeRater::setShared(std::shared_ptr<NativeRater> rater) {
    sharedSlot() = std::move(rater);
}

} // namespace rt
