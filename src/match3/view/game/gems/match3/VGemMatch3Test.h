// The base of the plain gem skins, drawn without art: a power gem shrinks while the game screen
// plays one of the four bar animations over it, which releases the power's victims by distance.
// Without a game screen the victims are released at once, as the plain view does.
#pragma once

#include "match3/view/game/gems/match3/VGemMatch3.h"

#include <typeindex>

namespace match3 {

class VGemMatch3Test : public VGemMatch3 {
public:
    std::shared_ptr<rt::Animatable> playDieWithPowerLine() override;
    std::shared_ptr<rt::Animatable> playDieWithPowerCross() override;
    std::shared_ptr<rt::Animatable> playDieWithPowerZone() override;
    // The shrink first, then the rays.
    std::shared_ptr<rt::Animatable> playDieWithPowerFly() override;

protected:
    // The screen's animation of that class for this view, with the plain death together or before.
    std::shared_ptr<rt::Animatable> dieWith(std::type_index animation, bool afterDeath, bool withTargets);
    VGame* screen() const;
};

} // namespace match3
