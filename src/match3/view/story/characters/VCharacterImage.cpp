/*
 * Draws a character as a single image whose texture is looked up by character and expression, and
 * whose grey tint shows who is talking. The base class's setup leads to createDisplay and
 * updateDisplay, which both go through findTexture. The talking and listening animations take the
 * base timeline and add a tint tween at its start, so size and brightness change together. tint_
 * holds the current level even before there is an image.
 */
#include "match3/view/story/characters/VCharacterImage.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/story/DataCharacters.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/display/Image.h"
#include "runtime/display/Texture.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace match3 {

// Character "a" with expression "b" is looked up as "a_b" first. The normal expression is not
// looked up twice, and without assets the search goes straight to the later fallbacks. The result
// is null only when all of them fail.
std::shared_ptr<rt::Texture> VCharacterImage::findTexture() const {
    std::shared_ptr<rt::Texture> found;
    if (cmain->cassets) {
        found = cmain->cassets->getAtlasTexture(ATLAS, character + "_" + expression);
        if (!found && expression != DataCharacters::EX_NORMAL)
            found = cmain->cassets->getAtlasTexture(ATLAS, character + "_" + std::string(DataCharacters::EX_NORMAL));
    }
    if (!found && image)
        found = image->texture();
    if (!found && theme)
        found = theme->textureEmpty;
    return found;
}

// Throws when findTexture has nothing to offer, as an image can't be set up here without a
// texture.
void VCharacterImage::createDisplay() {
    auto texture = findTexture();
    if (!texture)
        throw std::logic_error("VCharacterImage: no texture, not even the theme's empty one");
    image = std::make_shared<orvane::Image>(std::move(texture));
    anchor();
    // Carries over a level that was set before the image existed.
    applyTint(tint_);
    addChild(image);
    display = image;
}

void VCharacterImage::updateDisplay() {
    if (!image)
        return;
    // An unchanged texture is skipped. A new one may have another size, so the image is resized
    // before anchor works out the pivot from its rectangle.
    if (auto texture = findTexture(); texture && texture != image->texture()) {
        image->setTexture(std::move(texture));
        image->readjustSize();
    }
    anchor();
}

void VCharacterImage::anchor() {
    image->setPivotX(image->rect().width / 2);
    image->setPivotY(image->rect().height);
}

// The level is clamped to a byte's range, so the shifts below can't spill from one channel into
// the next. The listening level 153 gives 0x999999, and 255 gives white, which leaves the
// picture's own colours.
void VCharacterImage::applyTint(double level) {
    tint_ = std::clamp(level, 0.0, 255.0);
    if (!image)
        return;
    const auto c = static_cast<std::uint32_t>(std::lround(tint_));
    image->setColor(c << 16 | c << 8 | c);
}

// Starts from the tint at hand, so a change of speaker in mid-tween goes on from the current grey.
// The callbacks hold the view weakly, and the tween does not keep it alive through them.
std::shared_ptr<rt::Tween> VCharacterImage::tweenTint(double to, double time) {
    auto tween = std::make_shared<rt::Tween>(this, time, rt::ease::easeOut);
    tween->animate(
        [weak = std::weak_ptr<VCharacterImage>(std::static_pointer_cast<VCharacterImage>(shared_from_this()))] {
            auto view = weak.lock();
            return view ? view->tint_ : 0.0;
        },
        [weak =
             std::weak_ptr<VCharacterImage>(std::static_pointer_cast<VCharacterImage>(shared_from_this()))](double v) {
            if (auto view = weak.lock())
                view->applyTint(v);
        },
        to);
    return tween;
}

std::shared_ptr<rt::Timeline> VCharacterImage::playDialogueTalking(double time) {
    auto timeline = VCharacter::playDialogueTalking(time);
    timeline->insert(tweenTint(TINT_TALKING, time), 0);
    return timeline;
}

std::shared_ptr<rt::Timeline> VCharacterImage::playDialogueListening(double time) {
    auto timeline = VCharacter::playDialogueListening(time);
    timeline->insert(tweenTint(TINT_LISTENING, time), 0);
    return timeline;
}

} // namespace match3
