/*
 * Stretches one clouds picture over a strip of the given width, upright for the top edge and
 * mirrored for the bottom one; a missing picture fails the construction, and resize works out the
 * sizes.
 */
#include "match3/view/story/track/VTrackEdge.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "orvane/scene/display/Image.h"

#include <stdexcept>

namespace match3 {

namespace {

std::shared_ptr<rt::Texture> cloudsOf(CMain* cmain) {
    auto texture = cmain->cassets ? cmain->cassets->getTexture(CAssets::TRACK_CLOUDS) : nullptr;
    if (!texture)
        throw std::logic_error(std::string("VTrackEdge: no texture \"") + CAssets::TRACK_CLOUDS + "\"");
    return texture;
}

} // namespace

VTrackEdge::VTrackEdge(CMain* cmain, bool top)
    : VContainer(cmain), top(top), clouds(std::make_shared<orvane::Image>(cloudsOf(cmain))) {
    clouds->setTouchable(false);
    addChild(clouds);
}

void VTrackEdge::resize(double width, double height) {
    VContainer::resize(width, height);
    clouds->setScale(1);
    clouds->setPivotX(0);
    clouds->setPivotY(0);
    const rt::Rectangle& rect = clouds->rect();
    const double sx = rect.width > 0 ? width / rect.width : 1;
    // The overlap is part of the stretched height: a strip 100 high with a picture 140 high gives
    // (100 + 180) / 140 = 2. An empty picture keeps scale 1 rather than dividing by zero.
    const double sy = rect.height > 0 ? (height + OVERLAP) / rect.height : 1;
    clouds->setX(0);
    if (top) {
        clouds->setScaleX(sx);
        clouds->setScaleY(sy);
        clouds->setY(0);
    } else {
        // Upside down: the picture's top row lands on the edge's bottom.
        clouds->setScaleX(sx);
        // The negative scale draws upwards from y = height, so the picture ends OVERLAP above the
        // strip's top.
        clouds->setScaleY(-sy);
        clouds->setY(height);
    }
}

} // namespace match3
