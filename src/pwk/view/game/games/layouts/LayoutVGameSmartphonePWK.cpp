/*
 * Places the screen's parts whenever the layout updates: the engine's placement runs first and
 * this one then overrides it. Parts that were not made are skipped.
 */
#include "pwk/view/game/games/layouts/LayoutVGameSmartphonePWK.h"

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/Image.h"
#include "pwk/view/game/games/VGamePWK.h"

#include <cmath>

namespace pwk {

using orvane::Container;

LayoutVGameSmartphonePWK::LayoutVGameSmartphonePWK(VGamePWK* vgamepwk)
    : LayoutVGameSmartphone(vgamepwk), vgamepwk(vgamepwk) {}

void LayoutVGameSmartphonePWK::update(bool resize) {
    LayoutVGameSmartphone::update(resize);
    const double W = vgamepwk->w();
    const double H = vgamepwk->h();
    const orvane::Spacing spacing = vgamepwk->getSpacing();
    const double T = spacing.paddingT;
    const double B = spacing.paddingB;

    if (orvane::Image* header = vgamepwk->vheaderBackground.get()) {
        header->setX(50);
        // With x at 50 this leaves a margin of 50 on both sides, as for the footer.
        header->setWidth(W - 100);
        header->setHeight(VGamePWK::BAR_HEIGHT + T);
    }
    if (rt::DisplayObject* panel = vgamepwk->vobjectives.get()) {
        panel->setPosition(400, 16 + T);
        // Uses the x just set: a screen 1080 wide gives 1080 − 400 − 50 − 30 = 600.
        Container::setWidth(*panel, W - panel->x() - 50 - 30);
        Container::setHeight(*panel, 193);
    }
    if (orvane::Image* footer = vgamepwk->vboostersBackground.get()) {
        footer->setX(50);
        footer->setWidth(W - 100);
        // The bottom padding makes the bar taller, so the part above the padding keeps its size.
        footer->setHeight(VGamePWK::BAR_HEIGHT + B);
        // Drawn upwards from below the screen's edge.
        footer->setScaleY(-std::abs(footer->scaleY()));
        // On a screen 1920 high with no padding, the bar of 244 spans 1726 to 1970 and its last 50
        // are out of sight.
        footer->setY(H + 50);
    }
    if (rt::DisplayObject* score = vgamepwk->vobjectiveScore.get())
        score->setPosition(100, 20 + T);
    if (rt::DisplayObject* limit = vgamepwk->vobjectiveLimit.get())
        limit->setPosition(206, 130 + T);
    if (rt::DisplayObject* boosters = vgamepwk->vboosters.get())
        boosters->setPosition(std::floor((W - Container::getWidth(*boosters)) / 2),
                              H - Container::getHeight(*boosters) - B);
}

} // namespace pwk
