/*
 * Makes the star's picture and scales it between its locked and unlocked sizes. The star is not a
 * scene object itself: its owner calls createDisplay, adds the display to the scene, then calls
 * setup to lock it.
 */
#include "match3/view/game/objectives/scores/VObjectiveScoreStar.h"

#include "orvane/scene/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <cmath>
#include <numbers>

namespace match3 {

VObjectiveScoreStar::VObjectiveScoreStar(CGameRun& crun) : VGameItem(crun) {}

void VObjectiveScoreStar::createDisplay() {
    auto diamond = std::make_shared<rt::Quad>(15, 15, 0xFFCC00);
    // An eighth of a full turn stands the square on its corner, about 21 across.
    diamond->setRotation(std::numbers::pi / 4);
    display = diamond;
}

void VObjectiveScoreStar::createDisplayFromTexture(const std::shared_ptr<rt::Texture>& texture) {
    if (!texture) {
        // The engine's diamond, whatever the subclass draws.
        VObjectiveScoreStar::createDisplay();
        return;
    }
    auto image = std::make_shared<orvane::Image>(texture);
    // The pivot in the middle makes the star grow evenly around its threshold point; flooring
    // keeps it whole, so a width of 15 gives 7.
    image->setPivotX(std::floor(image->width() / 2));
    image->setPivotY(std::floor(image->height() / 2));
    display = image;
}

void VObjectiveScoreStar::setup(unsigned starIndex) {
    index = starIndex;
    setLocked();
}

void VObjectiveScoreStar::setLocked() {
    if (!display)
        createDisplay();
    display->setScaleX(0.7);
    display->setScaleY(0.7);
}

std::shared_ptr<rt::Animatable> VObjectiveScoreStar::playUnlocked() {
    rt::TweenVars grow{{"scaleX", 1}, {"scaleY", 1}};
    // This easing runs a little past full size before it settles at 1.
    grow.ease(rt::ease::easeOutBack);
    return rt::Loop::current().juggler().to(display, 1, grow);
}

} // namespace match3
