/*
 * Fills and lays out a request row. Adding a part or changing the size runs place over the whole
 * row, so parts can come in any order, while setData writes only the texts. The texts and the
 * formatter must therefore be in place before the data comes.
 */
#include "orvane/minigames/view/VMiniGameFacebookRequestItemRendererPlain.h"

#include "orvane/minigames/view/VMiniGameFacebookPicture.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/JSONUtils.h"
#include <algorithm>

namespace orvane {

void VMiniGameFacebookRequestItemRendererPlain::addCheck(const std::shared_ptr<Button>& button) {
    check = button;
    addChild(check);
    place();
}

void VMiniGameFacebookRequestItemRendererPlain::addPicture(const std::shared_ptr<VMiniGameFacebookPicture>& p) {
    picture = p;
    addChild(picture);
    place();
}

void VMiniGameFacebookRequestItemRendererPlain::addUsername(const std::shared_ptr<Text>& text) {
    username = text;
    addChild(username);
    place();
}

void VMiniGameFacebookRequestItemRendererPlain::addMessage(const std::shared_ptr<Text>& text) {
    message = text;
    addChild(message);
    place();
}

void VMiniGameFacebookRequestItemRendererPlain::addImage(const std::shared_ptr<rt::Texture>& texture) {
    // Only a texture is handed in, so the row makes and owns the image that shows it.
    image = std::make_shared<Image>(texture);
    addChild(image);
    place();
}

void VMiniGameFacebookRequestItemRendererPlain::setData(const Value& value) {
    request = value;
    if (username) {
        // Each level is checked before it is indexed; a record without a sender's name empties the
        // text, so a row given new data does not keep the previous name.
        const bool named =
            value.is_object() && value.contains("from") && value["from"].is_object() && value["from"].contains("name");
        username->setText(named ? JSONUtils::toText(value["from"]["name"]) : std::string());
    }
    // Without a formatter the message is emptied too.
    if (message)
        message->setText(messageFormatter ? messageFormatter(value) : std::string());
}

void VMiniGameFacebookRequestItemRendererPlain::setW(double value) {
    VMiniGameFacebookRequestItemRenderer::setW(value);
    place();
}

void VMiniGameFacebookRequestItemRendererPlain::setH(double value) {
    VMiniGameFacebookRequestItemRenderer::setH(value);
    place();
}

void VMiniGameFacebookRequestItemRendererPlain::place() {
    // The offset that centres a part of the given height; the two texts are stacked from the top
    // padding instead.
    const auto middle = [this](double partH) { return Spacing::integerHalf(h() - partH); };
    // Check and picture push the left edge inwards, the image the right one; both texts share the
    // width between. With w() 500, side paddings 10, gap 10, a check of 30, a picture of 50 and an
    // image of 40, they run from 110 to 440.
    double left = paddingL;
    double right = w() - paddingR;
    if (check) {
        check->setPosition(left, middle(check->h()));
        left += check->w() + gap;
    }
    if (picture) {
        picture->setPosition(left, middle(picture->height()));
        left += picture->width() + gap;
    }
    if (image) {
        right -= image->width();
        image->setPosition(right, middle(image->height()));
        right -= gap;
    }
    const double textW = std::max(0.0, right - left);
    const double innerH = std::max(0.0, h() - paddingT - paddingB);
    if (username) {
        username->setWidth(textW);
        username->setPosition(left, paddingT);
    }
    if (message) {
        // The message starts right under the name, or at the top padding without one. With h() 80,
        // paddings 5 and a name 20 high, it starts at 25 and is 50 high, ending at the bottom
        // padding.
        const double top = paddingT + (username ? username->height() : 0);
        message->setWidth(textW);
        // A name taller than the inner height leaves the message height 0, not a negative one.
        message->setHeight(std::max(0.0, paddingT + innerH - top));
        message->setPosition(left, top);
    }
}

} // namespace orvane
