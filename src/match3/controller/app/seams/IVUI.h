// What the meta-game asks of the HUD over the main screen: the view itself (coins and lives fly
// from its centre), the premium badge's icon (where coins land), the lives badge's icon, its play
// button (where credited boosters land) and moving the premium badge above a dialog's overlay and back.
#pragma once

#include <memory>

namespace orvane {
class Container;
}
namespace rt {
class DisplayObject;
}

namespace match3 {

class IVUI {
public:
    virtual ~IVUI() = default;

    virtual std::shared_ptr<orvane::Container> view() = 0;
    virtual std::shared_ptr<rt::DisplayObject> premiumIcon() = 0;
    virtual std::shared_ptr<rt::DisplayObject> playButton() = 0;
    // The lives badge's icon, where bought lives land; none without a lives badge.
    virtual std::shared_ptr<rt::DisplayObject> livesIcon() { return nullptr; }
    virtual void showPremiumFront() = 0;
    virtual void showPremiumBack() = 0;
};

} // namespace match3
