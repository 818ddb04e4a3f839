// The edition's booster button: textured backgrounds (wood in the booster row; white, blue once
// switched on, in the level preview), a badge picture that is brown with the count, blue with a
// check once switched on, or green with a plus sign when none is held; 180 × 180.
#pragma once

#include "match3/view/player/VBooster.h"

#include <memory>

namespace orvane {
class Image;
}

namespace pwk {

class VBoosterPWK : public match3::VBooster {
public:
    using VBooster::VBooster;

    // Shown on the badge in place of the number.
    std::shared_ptr<orvane::Image> labelIcon;

    void createDisplay() override;

protected:
    // The base placement, then the badge 20 pixels left and down, the label a square of the badge's
    // width on its centre, the picture on its centre 1 pixel left and 4 up.
    void reposition() override;
    // The base update, then the badge's look for the booster's state.
    void update() override;

private:
    std::shared_ptr<rt::Texture> mainTexture(const char* name) const;
};

} // namespace pwk
