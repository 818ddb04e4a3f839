/*
 * Stretches the shared square over a block of cells and ties releaseSlaves() to the end of the
 * death animation.
 */
#include "match3/view/game/gems/match3/VGemMatch3TestMultiCell.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/TypeMultiCell.h"
#include "match3/view/game/gems/match3/VGemMatch3TestDisc.h"
#include "match3/view/game/grids/VGrid.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/display/Image.h"

namespace match3 {

std::shared_ptr<rt::DisplayObject> VGemMatch3TestMultiCell::createDisplay() {
    auto image = VGemMatch3TestDisc::cellImage(VGemMatch3TestDisc::squareTexture());
    if (!gem)
        return image;
    image->setColor(tintOf(*gem));
    const auto* type = dynamic_cast<const TypeMultiCell*>(gem->type.get());
    if (type && type->size.size() >= 2) {
        // The image is placed by its centre and the view sits on the top-left cell, so the centre
        // moves by half of the extra cells. A block of 2 by 3 is scaled to two cells by three and
        // shifted by 0.5 cell across and 1 down.
        const double w = type->size[0], h = type->size[1];
        const double side = VGrid::CELL_SIZE;
        image->setScaleX(w * side / 60);
        image->setScaleY(h * side / 60);
        image->setPosition((w - 1) / 2 * side, (h - 1) / 2 * side);
    }
    return image;
}

std::shared_ptr<rt::Animatable> VGemMatch3TestMultiCell::playDie() {
    std::shared_ptr<rt::Animatable> die = VGemMatch3TestSquare::playDie();
    // With no animation there is no end to wait for, so the release happens at once.
    if (!die) {
        releaseSlaves();
        return nullptr;
    }
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    orvane::TweenUtils::onComplete(die, [weak, this] {
        if (!weak.expired())
            releaseSlaves();
    });
    return die;
}

} // namespace match3
