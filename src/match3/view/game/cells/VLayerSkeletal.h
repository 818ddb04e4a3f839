// A layer drawn by a skeleton of the board's pack; its sound events play nothing. The skeleton
// advances only while one of its animations plays.
#pragma once

#include "match3/view/game/cells/VLayer.h"

#include <string>

namespace orvane {
class SkeletalAnimation;
}
namespace rt {
class SkeletonData;
}

namespace match3 {

class VLayerSkeletal : public VLayer {
public:
    using VLayer::VLayer;
    ~VLayerSkeletal() override;

    // Cells are drawn for 128 pixels.
    static double scale();

    std::shared_ptr<orvane::SkeletalAnimation> animation;

protected:
    // At the edition's scale; none without skeleton data.
    std::shared_ptr<orvane::SkeletalAnimation> createAnimationFrom(std::shared_ptr<const rt::SkeletonData> data);
    // The board skeleton of that name, none when the pack lacks it.
    std::shared_ptr<orvane::SkeletalAnimation> createGridAnimation(const std::string& name);
    // Plays the animation once and returns a wait as long as it; none for a missing name.
    std::shared_ptr<rt::Animatable> playOnce(const std::string& name);
};

} // namespace match3
