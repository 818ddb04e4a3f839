// A currency badge of the HUD: the shell's badge bound to the player, its icon outside the label's
// layout (the label starts at the icon's right edge) and an optional add sign at its right end.
#pragma once

#include "orvane/minigames/view/VMiniGameCurrency.h"

#include <memory>

namespace match3 {

class Match3Theme;
class Player;

class VCurrency : public orvane::VMiniGameCurrency {
public:
    struct Data {
        std::shared_ptr<Player> member;
        ClickHandler clickFn;
    };

    explicit VCurrency(std::shared_ptr<Match3Theme> theme);

    const std::shared_ptr<Match3Theme> theme;
    std::shared_ptr<Player> player;
    std::shared_ptr<rt::DisplayObject> plus;
    int plusOffsetX = 0;
    int plusOffsetY = 0;

    // The icon leaves the button's layout.
    void addIcon(const std::shared_ptr<rt::DisplayObject>& icon);
    // The add sign, pivot centred.
    void addPlus(const std::shared_ptr<rt::DisplayObject>& display);

    using orvane::VMiniGameCurrency::setup;
    // The player becomes the badge's member; the click and the following of its changes as the
    // shell's badge does.
    virtual void setup(const Data& data);

    void setW(double value) override;
    void setH(double value) override;

protected:
    // The add sign at the right end, the label between the icon and the sign.
    virtual void reposition();
};

} // namespace match3
