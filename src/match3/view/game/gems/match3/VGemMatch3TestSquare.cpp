/*
 * Turns a gem's type into a tint through the disc skin's colour table and puts it on a new image
 * of the shared square; the multi-cell skin uses tintOf as well.
 */
#include "match3/view/game/gems/match3/VGemMatch3TestSquare.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/view/game/gems/match3/VGemMatch3TestDisc.h"
#include "runtime/display/Image.h"

namespace match3 {

std::uint32_t VGemMatch3TestSquare::tintOf(const Gem& gem) {
    if (!gem.type)
        return 0xFFFFFF;
    const auto& colors = VGemMatch3TestDisc::GEM_COLORS();
    // Searched directly and not through colorOf, so that a variant missing from the table can be
    // told from one with a colour and the match gets its turn.
    if (const auto found = colors.find(gem.type->variant); found != colors.end())
        return found->second;
    return VGemMatch3TestDisc::colorOf(gem.type->match, 0xFFFFFF);
}

std::shared_ptr<rt::DisplayObject> VGemMatch3TestSquare::createDisplay() {
    auto image = VGemMatch3TestDisc::cellImage(VGemMatch3TestDisc::squareTexture());
    if (gem)
        image->setColor(tintOf(*gem));
    return image;
}

} // namespace match3
