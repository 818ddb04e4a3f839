// The plain skin of boxes: the rounded square in the colour of the lives left, stone at 3, earth
// at 2, sand at 1, black for any other count; it changes as the box loses lives.
#pragma once

#include "match3/view/game/gems/match3/VGemMatch3TestSquare.h"

namespace match3 {

class VGemMatch3TestBox : public VGemMatch3TestSquare {
public:
    static std::uint32_t boxColorOf(std::int32_t lives);

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    void updateType() override;
};

} // namespace match3
