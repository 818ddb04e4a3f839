// A booster that flies over the board as a skeleton: it enters from the bottom-right corner to
// the selected cell, follows each new selection, plays its hit on the target and goes back to
// the corner with "hide". A negative hit offset lets the effect start that many seconds before
// the hit ends; the leave then waits for the hit to play out.
#pragma once

#include "match3/view/game/animations/boosters/VAnimationBooster.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {
class SkeletalAnimation;
}
namespace rt {
class SkeletonData;
class Tween;
} // namespace rt

namespace match3 {

class VAnimationBoosterSkeletal : public VAnimationBooster {
public:
    ~VAnimationBoosterSkeletal() override;

    std::shared_ptr<orvane::SkeletalAnimation> skeleton;
    std::string animHit = "hit";
    double animHitDelay = 0;
    std::shared_ptr<rt::Tween> animTween;

    // The asset registry's booster skeleton of that name as the display; none without it.
    std::shared_ptr<orvane::SkeletalAnimation> createSkeletal(const std::string& name);
    // To the cell's centre; a time of 0 is 0.1 + 0.0007 s per pixel of the way.
    std::shared_ptr<rt::Tween> moveToCell(const Cell& cell, double time = 0);
    // The selection moved: with a cell the skeleton heads there, without one it stays.
    virtual void onCellChange(Cell* cell);

    std::shared_ptr<rt::Animatable> playPromptBegin(Cell* cell) override;
    std::shared_ptr<rt::Animatable> playPromptCancel() override;
    std::shared_ptr<rt::Animatable> playBeforeUse(Cell* cell, rt::DisplayObject* from) override;
    std::shared_ptr<rt::Animatable> playAfterUse(rt::DisplayObject* from) override;
    void cleanup() override;

protected:
    // The skeleton data of that name; the asset registry's booster skeleton.
    virtual std::shared_ptr<const rt::SkeletonData> skeletalData(const std::string& name) const;
    // Through (W − 200, H − 400) to (W, H) in `time` s, "hide" playing from its start.
    std::shared_ptr<rt::Tween> leave(double time);

private:
    void follow();
    void unfollow();

    std::shared_ptr<rt::Tween> move_;
    std::function<void()> unfollow_;
};

} // namespace match3
