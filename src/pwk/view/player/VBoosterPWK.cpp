/*
 * Builds a booster button from main-atlas pictures and keeps its badge in step with the booster.
 * createDisplay makes the parts once, update chooses the badge's colour and content, and
 * reposition lays them out. update ends by calling reposition because a new texture can change the
 * badge's size.
 */
#include "pwk/view/player/VBoosterPWK.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/player/Booster.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/ButtonBackgroundImage.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"

#include <stdexcept>
#include <string>

namespace pwk {

namespace {

constexpr double kSize = 180;

} // namespace

// Throws instead of returning null, so callers use the result unchecked. cmain must be set, as
// PWKTheme::createBoosterInstance makes sure.
std::shared_ptr<rt::Texture> VBoosterPWK::mainTexture(const char* name) const {
    auto texture = cmain->cassets ? cmain->cassets->getMainTexture(name) : nullptr;
    if (!texture)
        throw std::logic_error(std::string("VBoosterPWK: the main atlas has no \"") + name + "\"");
    return texture;
}

void VBoosterPWK::createDisplay() {
    if (ingame)
        addBackground(std::make_shared<orvane::ButtonBackgroundImage>(mainTexture("button_booster_wood_up"),
                                                                      mainTexture("button_booster_wood_down")));
    else
        addBackground(std::make_shared<orvane::ButtonBackgroundImage>(mainTexture("button_booster_white_up"),
                                                                      mainTexture("button_booster_white_down"), nullptr,
                                                                      mainTexture("button_booster_blue_up")));
    addBoosterIcon();
    addLabelBackground(std::make_shared<orvane::Image>(mainTexture("booster_quantity_brown")));
    addLabel(theme->createBoosterQuantityText());
    labelIcon = std::make_shared<orvane::Image>(mainTexture("booster_quantity_add"));
    labelIcon->centerPivot();
    labelIcon->setVisible(false);
    addChild(labelIcon);
    resize(kSize, kSize);
}

void VBoosterPWK::reposition() {
    VBooster::reposition();
    if (!labelBackground)
        return;
    // A shift from wherever the base call has left the badge, so it has to follow that call.
    labelBackground->setPosition(labelBackground->x() - 20, labelBackground->y() + 20);
    const double badgeW = Container::getWidth(*labelBackground), badgeH = Container::getHeight(*labelBackground);
    const double cx = labelBackground->x() + orvane::Spacing::integerHalf(badgeW);
    const double cy = labelBackground->y() + orvane::Spacing::integerHalf(badgeH);
    if (const auto& text = label()) {
        text->setWidth(badgeW);
        text->setHeight(badgeW);
        // The pivot is centred after the size is set, so that cx, cy is where the middle of the
        // text lands.
        text->centerPivot();
        text->setPosition(cx, cy);
    }
    if (labelIcon)
        labelIcon->setPosition(cx - 1, cy - 4);
}

void VBoosterPWK::update() {
    VBooster::update();
    if (!booster || !labelBackground)
        return;
    const char* badge = "booster_quantity_brown";
    const char* picture = nullptr;
    // Selection is tested before the count, so a selected booster with a quantity of 0 shows the
    // check and not the plus.
    if (booster->selected()) {
        badge = "booster_quantity_blue";
        picture = "booster_quantity_check";
    } else if (booster->quantity() == 0) {
        badge = "booster_quantity_green";
        picture = "booster_quantity_add";
    }
    if (const auto image = std::dynamic_pointer_cast<orvane::Image>(labelBackground)) {
        image->setTexture(mainTexture(badge));
        image->readjustSize();
    }
    if (labelIcon) {
        labelIcon->setVisible(picture != nullptr);
        if (picture) {
            labelIcon->setTexture(mainTexture(picture));
            labelIcon->readjustSize();
            // The check and the plus may differ in size, so the pivot is centred again after each
            // change.
            labelIcon->centerPivot();
        }
    }
    // The number and the picture share the badge's centre, so just one of them is visible at a
    // time.
    if (const auto& text = label())
        text->setVisible(picture == nullptr);
    reposition();
}

} // namespace pwk
