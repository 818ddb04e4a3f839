/*
 * Fills a reusable row from a request record and lays its parts out between the inner edges.
 * setData feeds the picture, message, image and check in turn and then places everything again,
 * because a new texture can change the image's width. The list owns the selection and the check
 * only mirrors it. Parts may be missing; the layout closes the space they would take.
 */
#include "orvane/minigames/facebook/view/VMiniGameFacebookRequestItemRenderer.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameFacebookPicture.h"
#include "orvane/multiplatform/facebook/FacebookFriend.h"
#include "orvane/scene/containers/InfiniteContainer.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/JSONUtils.h"

#include <algorithm>

namespace orvane::community {

bool VMiniGameFacebookRequestItemRenderer::isEnabled(const Value& request) {
    // Only a real boolean false disables. A missing "enabled", a null, a 0 or the text "false" all
    // leave the request enabled, and so does a record that is no object.
    return !(request.is_object() && request.contains("enabled") && request["enabled"].is_boolean() &&
             !request["enabled"].get<bool>());
}

void VMiniGameFacebookRequestItemRenderer::addCheck(const std::shared_ptr<Button>& button) {
    check = button;
    // Only the row takes the taps: the list toggles the request.
    check->setTouchable(false);
    check->setX(innerL());
    addChild(check);
    placeV();
    placeH();
}

void VMiniGameFacebookRequestItemRenderer::addPicture(const std::shared_ptr<orvane::VMiniGameFacebookPicture>& p) {
    picture = p;
    addChild(picture);
    placeV();
    placeH();
}

void VMiniGameFacebookRequestItemRenderer::addUsername(const std::shared_ptr<Text>& text) {
    username = text;
}

void VMiniGameFacebookRequestItemRenderer::addMessage(const std::shared_ptr<Text>& text) {
    message = text;
    addChild(message);
    placeV();
    placeH();
}

void VMiniGameFacebookRequestItemRenderer::addImage(const std::shared_ptr<rt::Texture>& texture) {
    // A second call replaces the image: the old one leaves the row first, so there is never more
    // than one.
    if (image)
        removeChild(image.get(), true);
    image = std::make_shared<Image>(texture, false);
    addChild(image);
    placeV();
    placeH();
}

void VMiniGameFacebookRequestItemRenderer::setData(const Value& value) {
    if (value.is_null() || (value.is_object() && value.empty()))
        return;
    request = value;
    // Points into value and is used only during this call. It stays null when "from" is missing or
    // is no object.
    const Value* from =
        value.is_object() && value.contains("from") && value["from"].is_object() ? &value["from"] : nullptr;
    if (picture) {
        if (from && from->contains("id")) {
            FacebookFriend sender;
            sender.id = JSONUtils::toText((*from)["id"]);
            if (from->contains("name"))
                sender.name = JSONUtils::toText((*from)["name"]);
            picture->setFriend(sender);
        } else {
            // A row is reused for other requests, so without a usable sender the previous sender's
            // picture must go.
            picture->clearFriend();
        }
    }
    if (message)
        message->setText(messageFormatter ? messageFormatter(value) : std::string());
    if (image && game) {
        if (const auto theme = std::dynamic_pointer_cast<MiniGameTheme>(game->theme())) {
            const bool typed = value.is_object() && value.contains("data");
            // The request's "data" as text picks the texture; a request without it asks the theme
            // with no text at all.
            if (auto texture = theme->getFacebookRequestTexture(
                    typed ? MiniGameTheme::OptionalText(JSONUtils::toText(value["data"])) : std::nullopt)) {
                image->setTexture(std::move(texture));
                // Adopts the new texture's size, which placeV() and placeH() below then rely on.
                image->readjustSize();
            }
        }
    }
    const bool enabled = isEnabled(value);
    setEnabled(enabled);
    if (check) {
        check->setEnabled(enabled);
        // A disabled request shows an unselected check even while the list still counts it as
        // selected.
        check->setSelected(enabled && list && list->isSelected(value));
    }
    placeV();
    placeH();
}

void VMiniGameFacebookRequestItemRenderer::setW(double value) {
    // The base must take the width first, since placeH() reads innerR(). The orvane:: qualifier is
    // what keeps this from calling itself.
    orvane::VMiniGameFacebookRequestItemRenderer::setW(value);
    placeH();
}

void VMiniGameFacebookRequestItemRenderer::setH(double value) {
    orvane::VMiniGameFacebookRequestItemRenderer::setH(value);
    placeV();
}

void VMiniGameFacebookRequestItemRenderer::placeV() {
    const auto middle = [this](double partH) { return Spacing::integerHalf(h() - partH); };
    if (check)
        check->setY(middle(check->h()));
    if (picture)
        picture->setY(middle(picture->height()));
    if (image)
        image->setY(middle(image->height()));
    // The message box copies the picture's height and top, so without a picture its vertical place
    // is left alone.
    if (message && picture) {
        message->setHeight(picture->height());
        message->setY(picture->y());
    }
}

void VMiniGameFacebookRequestItemRenderer::placeH() {
    // Works inwards from both edges and gives the message what remains. With inner edges 10 and
    // 300, a gap of 8, a check 30 wide, a picture 50 and an image 40: the picture starts at 48,
    // the message at 106, the image at 260, and the message is 252 - 106 = 146 wide.
    double left = innerL();
    if (check) {
        check->setX(left);
        left += check->w() + gap;
    }
    if (picture) {
        picture->setX(left);
        left += picture->width() + gap;
    }
    double right = innerR();
    if (image) {
        image->setX(right - image->width());
        right = image->x() - gap;
    }
    if (message) {
        message->setX(left);
        // Parts too wide for the row would make this negative; the message then gets no width.
        message->setWidth(std::max(0.0, right - left));
    }
}

} // namespace orvane::community
