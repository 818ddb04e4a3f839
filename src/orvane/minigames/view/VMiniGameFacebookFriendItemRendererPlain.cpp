/*
 * Keeps the parts of a friend cell in line with its size. Each builder stores and attaches its
 * part and then runs place again, as the size setters do, so parts can be added in any order and
 * absent ones take no room.
 */
#include "orvane/minigames/view/VMiniGameFacebookFriendItemRendererPlain.h"

#include "orvane/minigames/view/VMiniGameFacebookPicture.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/JSONUtils.h"
#include <algorithm>

namespace orvane {

void VMiniGameFacebookFriendItemRendererPlain::addPicture(const std::shared_ptr<VMiniGameFacebookPicture>& p) {
    picture = p;
    addChild(picture);
    place();
}

void VMiniGameFacebookFriendItemRendererPlain::addUsername(const std::shared_ptr<Text>& text) {
    username = text;
    addChild(username);
    place();
}

void VMiniGameFacebookFriendItemRendererPlain::addCheck(const std::shared_ptr<Button>& button) {
    check = button;
    addChild(check);
    place();
}

void VMiniGameFacebookFriendItemRendererPlain::setData(const Value& value) {
    item = value;
    // The name is written only here, so the text has to be added before the data arrives.
    if (username && value.is_object() && value.contains("name"))
        username->setText(JSONUtils::toText(value["name"]));
}

void VMiniGameFacebookFriendItemRendererPlain::setW(double value) {
    VMiniGameFacebookFriendItemRenderer::setW(value);
    place();
}

void VMiniGameFacebookFriendItemRendererPlain::setH(double value) {
    VMiniGameFacebookFriendItemRenderer::setH(value);
    place();
}

void VMiniGameFacebookFriendItemRendererPlain::place() {
    // The two edges close in on the name. With w() 300, side paddings 10, gap 5, a picture of 50
    // and a check of 30, left becomes 65 and right 255, leaving the name 190.
    double left = paddingL;
    double right = w() - paddingR;
    if (picture) {
        picture->setPosition(left, Spacing::integerHalf(h() - picture->height()));
        left += picture->width() + gap;
    }
    if (check) {
        right -= check->w();
        check->setPosition(right, Spacing::integerHalf(h() - check->h()));
        right -= gap;
    }
    if (username) {
        // In a cell too narrow for its parts the edges cross, and the name gets width 0 instead of
        // a negative one.
        username->setWidth(std::max(0.0, right - left));
        username->setPosition(left, Spacing::integerHalf(h() - username->height()));
    }
}

} // namespace orvane
