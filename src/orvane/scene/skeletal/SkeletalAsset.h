// One loaded skeleton as the views show it: its file path, its data and the sounds its events
// may ask for.
#pragma once

#include "orvane/sound/SoundEffect.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class SkeletonData;
}

namespace orvane {

class SkeletalAsset {
public:
    using Sounds = std::map<std::string, SoundEffect, std::less<>>;

    SkeletalAsset() = default;
    SkeletalAsset(std::string path, std::shared_ptr<const rt::SkeletonData> skeletonData,
                  std::optional<Sounds> sounds = std::nullopt)
        : path(std::move(path)), skeletonData(std::move(skeletonData)), sounds(std::move(sounds)) {}

    // In the data's order; worked out at the first call and kept (empty when there is no data then).
    const std::vector<std::string>& getAnimationNames();

    std::string path;
    std::shared_ptr<const rt::SkeletonData> skeletonData;
    // None: the skeleton defines no sounds at all.
    std::optional<Sounds> sounds;

private:
    std::optional<std::vector<std::string>> names_;
};

} // namespace orvane
