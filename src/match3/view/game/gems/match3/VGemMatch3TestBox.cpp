/*
 * Tints the shared square from the gem's hp, at creation and again in updateType.
 */
#include "match3/view/game/gems/match3/VGemMatch3TestBox.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/view/game/gems/match3/VGemMatch3TestDisc.h"
#include "runtime/display/Image.h"

namespace match3 {

// Two lookups: 2 lives give the key "earth", which gives 0xA58E4F, while 0 or 4 lives have no key
// and give black.
std::uint32_t VGemMatch3TestBox::boxColorOf(std::int32_t lives) {
    const auto& boxes = VGemMatch3TestDisc::GEM_BOXE_COLORS();
    const auto found = boxes.find(lives);
    return found == boxes.end() ? 0x000000 : VGemMatch3TestDisc::colorOf(found->second, 0x000000);
}

std::shared_ptr<rt::DisplayObject> VGemMatch3TestBox::createDisplay() {
    auto image = VGemMatch3TestDisc::cellImage(VGemMatch3TestDisc::squareTexture());
    if (gem)
        image->setColor(boxColorOf(gem->hp));
    return image;
}

void VGemMatch3TestBox::updateType() {
    // The cast gives null for a missing display or one that is not an image, and the tint is then
    // skipped.
    if (auto* image = dynamic_cast<rt::Image*>(display.get()); image && gem)
        image->setColor(boxColorOf(gem->hp));
}

} // namespace match3
