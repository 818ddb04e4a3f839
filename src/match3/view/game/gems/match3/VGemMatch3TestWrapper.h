// The plain skin of a wrapper: the view of the gem it holds, under a see-through frame that is
// cyan when the wrapper can move and black when it cannot, and its lives when it has more than
// one. Its death shrinks the frame only; the held gem's view stays.
#pragma once

#include "match3/view/game/gems/match3/VGemMatch3Test.h"

namespace orvane {
class Text;
}

namespace match3 {

class VGemMatch3TestWrapper : public VGemMatch3Test {
public:
    std::shared_ptr<rt::DisplayObject> vwrapper;
    std::shared_ptr<orvane::Text> vlifes;

    std::shared_ptr<rt::Animatable> playSurvive() override;
    std::shared_ptr<rt::Animatable> playDie() override;
    void cleanup() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    void addDisplay() override;
};

} // namespace match3
