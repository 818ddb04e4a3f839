/*
 * Collects the animation names on first request and then hands out a reference to the same list;
 * the optional tells a list not yet built from an empty one.
 */
#include "orvane/scene/skeletal/SkeletalAsset.h"

#include "runtime/skeleton/SkeletonData.h"

namespace orvane {

const std::vector<std::string>& SkeletalAsset::getAnimationNames() {
    if (!names_) {
        names_.emplace();
        if (skeletonData) {
            names_->reserve(skeletonData->animations.size());
            for (const auto& animation : skeletonData->animations)
                names_->push_back(animation->name());
        }
    }
    return *names_;
}

} // namespace orvane
