/*
 * Draws a hidden shape as the picture that fits its rectangle, or as plain squares with a logged
 * error when none fits. One size table serves both the check and the texture lookup, so the
 * inherited image display is built only for a size that has a name.
 */
#include "pwk/view/game/cells/VHiddenPopsicle.h"

#include "match3/model/game/HiddenRectangle.h"
#include "match3/view/game/cells/VHiddenTest.h"
#include "orvane/log/Log.h"
#include "pwk/viewcontroller/game/cells/VCCellPWK.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <string>

namespace pwk {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("pwk.view.game.cells.VHiddenPopsicle"));
    return log;
}

} // namespace

// Orientation matters: 1 wide and 2 high has a picture, while 2 wide and 1 high gives the empty
// name.
std::string VHiddenPopsicle::textureName(unsigned width, unsigned height) {
    if (width == 1 && height == 2)
        return "hidden_icepop_yellow";
    if (width == 2 && height == 3)
        return "hidden_icepop_green";
    if (width == 2 && height == 2)
        return "hidden_icepop_red";
    return {};
}

std::shared_ptr<rt::Texture> VHiddenPopsicle::getTexture() {
    // The cast gives null for a null hidden as well as for another kind of shape, and both end
    // without a texture.
    const auto* rect = dynamic_cast<const match3::HiddenRectangle*>(hidden);
    return rect ? VCCellPWK::gridTextureOf(*crun, textureName(rect->width, rect->height)) : nullptr;
}

std::shared_ptr<rt::DisplayObject> VHiddenPopsicle::createDisplay() {
    if (!hidden)
        return nullptr;
    const auto* rect = dynamic_cast<const match3::HiddenRectangle*>(hidden);
    if (!rect || textureName(rect->width, rect->height).empty()) {
        // A 3 x 3 rectangle is logged as "3 x 3", any other shape by its number of cells.
        const std::string size = rect ? std::to_string(rect->width) + " x " + std::to_string(rect->height)
                                      : std::to_string(hidden->cells.size()) + " cells, no rectangle";
        log().error("VHiddenPopsicle: unknown dimensions", size);
        return match3::VHiddenTest::squaresOf(*hidden);
    }
    return VHiddenImage::createDisplay();
}

std::shared_ptr<rt::Animatable> VHiddenPopsicle::playDeath() {
    if (!display)
        return nullptr;
    // A tween of zero length gives the caller an animation to wait for, which a direct change of
    // visibility would not. It has to be in the juggler to run.
    auto hide = rt::Tween::to(display, 0, {{"visible", 0}});
    rt::Loop::current().juggler().add(hide);
    return hide;
}

} // namespace pwk
