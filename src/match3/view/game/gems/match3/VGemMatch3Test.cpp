/*
 * Joins a gem's own death and a bar animation from the game screen into one started timeline. The
 * four public methods pass dieWith the animation class, whether the bars follow the death or run
 * beside it, and a flag used only when there is no screen, where it goes to releaseThen.
 */
#include "match3/view/game/gems/match3/VGemMatch3Test.h"

#include "match3/view/game/animations/gems/VAnimationGem.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerCross.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerFly.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerLine.h"
#include "match3/view/game/animations/gems/VAnimationTestPowerZone.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/grids/VGrid.h"
#include "runtime/tween/Timeline.h"

namespace match3 {

// The view's own game pointer comes first, then the grid's. Null sends dieWith down its path
// without a screen.
VGame* VGemMatch3Test::screen() const {
    if (vgame)
        return vgame;
    return vgrid ? vgrid->vgame : nullptr;
}

std::shared_ptr<rt::Animatable> VGemMatch3Test::dieWith(std::type_index animation, bool afterDeath, bool withTargets) {
    VGame* shown = screen();
    if (!shown)
        return releaseThen(withTargets, false);
    auto self = std::static_pointer_cast<VGem>(shared_from_this());
    auto line = std::make_shared<rt::Timeline>();
    std::shared_ptr<rt::Animatable> die = playDie();
    if (die)
        line->insert(die, 0);
    // The setup borrows self by reference, so it has to run before dieWith returns. The class
    // passed in must derive from VAnimationGem for the static cast to hold.
    std::shared_ptr<rt::Animatable> bars =
        shown->playAnimation(animation, [&self](VAnimation& a) { static_cast<VAnimationGem&>(a).setup(*self); });
    // The death is already in the line, so an append starts the bars when it ends, while an insert
    // at 0 plays both together.
    if (bars) {
        if (afterDeath)
            line->append(bars);
        else
            line->insert(bars, 0);
    }
    return start(line);
}

std::shared_ptr<rt::Animatable> VGemMatch3Test::playDieWithPowerLine() {
    return dieWith(typeid(VAnimationTestPowerLine), false, false);
}

std::shared_ptr<rt::Animatable> VGemMatch3Test::playDieWithPowerCross() {
    return dieWith(typeid(VAnimationTestPowerCross), false, false);
}

std::shared_ptr<rt::Animatable> VGemMatch3Test::playDieWithPowerZone() {
    return dieWith(typeid(VAnimationTestPowerZone), false, false);
}

std::shared_ptr<rt::Animatable> VGemMatch3Test::playDieWithPowerFly() {
    return dieWith(typeid(VAnimationTestPowerFly), true, true);
}

} // namespace match3
