// The plain skin of creepers, generators and chests: the shared rounded square, tinted once by the
// type's variant when the colour table has it, else by its match, else left white.
#pragma once

#include "match3/view/game/gems/match3/VGemMatch3Test.h"

#include <cstdint>

namespace match3 {

class VGemMatch3TestSquare : public VGemMatch3Test {
public:
    // The variant's colour, else the match's, else white.
    static std::uint32_t tintOf(const Gem& gem);

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
};

} // namespace match3
