// The engine's plain countdown: a black 50-pixel square at the gem's centre with the count in
// white, its text box starting at the square's centre.
#pragma once

#include "match3/view/game/gems/properties/VPropertyTicking.h"

namespace match3 {

class VPropertyTickingTest : public VPropertyTicking {
public:
    using VPropertyTicking::VPropertyTicking;

    std::shared_ptr<rt::DisplayObject> background;

protected:
    void addDisplay() override;
};

} // namespace match3
