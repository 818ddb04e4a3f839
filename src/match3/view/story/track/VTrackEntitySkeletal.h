// The view of a skeletal entity: a skeletal animation of the state's skeleton, drawn at half scale,
// that plays the state's animation once or repeated, or in "auto" runs through a cycle of the
// skeleton's animations, repeating the idle ones. A skeleton that shows nothing is disabled so it
// no longer advances.
#pragma once

#include "match3/view/story/track/VTrackEntity.h"

#include <random>
#include <string>
#include <vector>

namespace orvane {
class Assets;
class SkeletalAnimation;
} // namespace orvane
namespace rt {
class SkeletonData;
}

namespace match3 {

class VTrackEntitySkeletal : public VTrackEntity {
public:
    static constexpr const char* ANIM_NONE = "none";
    static constexpr const char* ANIM_AUTO = "auto";

    explicit VTrackEntitySkeletal(CMain* cmain);
    ~VTrackEntitySkeletal() override;

    std::shared_ptr<orvane::SkeletalAsset> asset;
    std::shared_ptr<orvane::SkeletalAnimation> skeleton;
    std::string animationCurrent;
    // One element per base name in text order: one name, or the variants one of which is drawn.
    std::vector<std::vector<std::string>> animationChoices;
    unsigned animationIndex = 0;
    // Draws the variants and the idle repeats.
    std::mt19937 random{std::random_device{}()};

    // No file, or this view's own skeleton.
    bool isCompatibleWith(const orvane::Value& state) const override;
    void applyState() override;
    // With wait, also until the animation being played has ended.
    orvane::Promise<bool> playIn(const std::string& type, bool immediate, double delay = 0, bool wait = false) override;
    void dispose() override;

    // The cycle of the asset's animations.
    static std::vector<std::vector<std::string>> parseAnimations(const std::vector<std::string>& names);
    std::string getNextAutoAnimation();
    // "auto" takes the next of the cycle; a repeat of 0 or less loops.
    void playAnimation(const std::string& name, int repeat = -1);

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;

private:
    void disable();
    // When a counted play ends: the next of the cycle in "auto", else the last pose held.
    void followUp(const orvane::Promise<bool>& ended, bool isAuto);

    std::weak_ptr<orvane::Assets> registry_;
    std::shared_ptr<const rt::SkeletonData> claimed_;
};

} // namespace match3
