/*
 * Builds a tile from parts that may arrive in any order: each add method stores its part and then
 * lays out again whatever is there so far. The data path is setData, which hands the record to the
 * parts and asks the list for the selection. Size changes arrive through setW and setH, and each
 * redoes only its own axis.
 */
#include "orvane/minigames/facebook/view/VMiniGameFacebookFriendItemRenderer.h"

#include "orvane/minigames/view/VMiniGameFacebookPicture.h"
#include "orvane/scene/containers/InfiniteContainer.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>

namespace orvane::community {

void VMiniGameFacebookFriendItemRenderer::addPicture(const std::shared_ptr<orvane::VMiniGameFacebookPicture>& p) {
    picture = p;
    picture->setPosition(innerL(), innerT());
    addChild(picture);
    placeV();
    placeH();
}

void VMiniGameFacebookFriendItemRenderer::addUsername(const std::shared_ptr<Text>& text) {
    username = text;
    addChild(username);
    placeV();
    placeH();
}

void VMiniGameFacebookFriendItemRenderer::addCheck(const std::shared_ptr<Button>& button) {
    check = button;
    // Only the tile takes the taps: the list toggles the friend.
    check->setTouchable(false);
    addChild(check);
    placeV();
}

void VMiniGameFacebookFriendItemRenderer::setData(const Value& value) {
    if (!list || !value.is_object() || !value.contains("id"))
        return;
    friendShown = FacebookFriend::fromJSON(value);
    if (picture)
        picture->setFriend(*friendShown);
    if (username)
        username->setText(friendShown->name);
    if (check)
        check->setSelected(list->isSelected(value));
}

void VMiniGameFacebookFriendItemRenderer::setW(double value) {
    // The orvane:: qualifier picks the base class of the same name; without it the call would be
    // to this method again, without end.
    orvane::VMiniGameFacebookFriendItemRenderer::setW(value);
    placeH();
}

void VMiniGameFacebookFriendItemRenderer::setH(double value) {
    orvane::VMiniGameFacebookFriendItemRenderer::setH(value);
    placeV();
}

void VMiniGameFacebookFriendItemRenderer::placeV() {
    if (!picture)
        return;
    picture->setY(Spacing::integerHalf(h() - picture->height()));
    if (username) {
        username->setHeight(picture->height());
        username->setY(picture->y());
    }
    // The check shares the picture's left and bottom edges: with the picture at y 5 and 50 high, a
    // check 20 high goes to y 35 and ends at 55.
    if (check)
        check->setPosition(picture->x(), picture->y() + picture->height() - check->h());
}

void VMiniGameFacebookFriendItemRenderer::placeH() {
    if (!username)
        return;
    // Without a picture the name starts at the inner left edge and takes the whole inner width.
    const double left = picture ? picture->x() + picture->width() + gap : innerL();
    username->setX(left);
    username->setWidth(std::max(0.0, innerR() - left));
}

} // namespace orvane::community
