/*
 * Derives the names of the skeleton's poses from the gem's variant, hp and held match, so a hit
 * needs only a fresh look at the model. The hit runs the wrapper's own pulse together with the
 * peel and returns to the idle once both are over.
 */
#include "pwk/view/game/gems/VGemJelly.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/TypeWrapper.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/tween/Timeline.h"

namespace pwk {

using match3::TypeWrapper;

std::string VGemJelly::getColor() const {
    return gem && gem->type && gem->type->variant == TypeWrapper::VARIANT_NEIGHBOUR_BLOCKER ? "red" : "green";
}

std::string VGemJelly::pickUp() const {
    const std::string held = innerMatch();
    const bool red = getColor() == "red";
    const bool own = red ? held == TypeWrapper::MATCH_NEIGHBOUR_BLOCKER_COLLECTIBLE
                         : held == TypeWrapper::MATCH_NEIGHBOUR_COLLECTIBLE;
    return own ? "_pickup" : "";
}

// Two lives on a green jelly give "idle_green_2"; a red one at its last life with its own
// collectible gives "idle_red_1_pickup". Without a gem one life is assumed.
std::string VGemJelly::getIdleName() const {
    const int lives = gem ? gem->hp : 1;
    return "idle_" + getColor() + "_" + std::to_string(lives) + (lives == 1 ? pickUp() : "");
}

std::shared_ptr<rt::Animatable> VGemJelly::playSurvive() {
    auto pulse = VGemWrapperPWK::playSurvive();
    const std::string peel = "anim_" + getColor() + "_peel";
    const double length = durationOf(peel);
    if (animation) {
        animation->setEnabled(true);
        if (animation->hasAnimation(getIdleName()))
            animation->play(getIdleName(), false, 0);
        if (animation->hasAnimation(peel))
            animation->play(peel, false, 1);
    }
    auto line = std::make_shared<rt::Timeline>();
    // Both start at 0, so the line lasts as long as the longer one.
    line->insert(pulse, 0);
    line->insert(orvane::TweenUtils::wait(length), 0);
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    orvane::TweenUtils::onComplete(line, [weak, this] {
        if (!weak.expired())
            resetIdle();
    });
    return start(line);
}

} // namespace pwk
