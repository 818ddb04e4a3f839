/*
 * Fills and lays out one inbox row: a background, an optional icon and two lines of text. The
 * parts are added one by one and each is optional, so every use checks for it. Data comes in
 * through setData, which finds the message and hands it to showMessage for the texts and the
 * theme's formatting. Changes of content or size end in place, which computes all positions anew.
 */
#include "orvane/minigames/community/view/VMiniGameInboxItem.h"

#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameInbox.h"
#include "orvane/minigames/MiniGameInboxMessage.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/JSONUtils.h"

#include <algorithm>
#include <cmath>

namespace orvane::community {

void VMiniGameInboxItem::addBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    replaceBackground(background, b);
    place();
}

void VMiniGameInboxItem::addFrom(const std::shared_ptr<Text>& text) {
    from = text;
    addChild(from);
    place();
}

void VMiniGameInboxItem::addTitle(const std::shared_ptr<Text>& text) {
    title = text;
    addChild(title);
    place();
}

void VMiniGameInboxItem::addIcon(const std::shared_ptr<rt::Texture>& texture) {
    // Without a texture the row has no icon, and the texts start at the left padding.
    if (!texture)
        return;
    icon = std::make_shared<Image>(texture);
    addChild(icon);
    place();
}

void VMiniGameInboxItem::setData(const Value& value) {
    std::shared_ptr<MiniGameInboxMessage> shown;
    // A resolver, when set, decides alone, even if it finds nothing. Otherwise a number is taken
    // as an index into the player's own inbox, and an index past its end leaves the row without a
    // message.
    if (messageOf) {
        shown = messageOf(value);
    } else if (value.is_number() && theme && theme->game && theme->game->member) {
        const auto& me = theme->game->member->me();
        const auto index = JSONUtils::toUint(value);
        if (me && me->inbox && index < me->inbox->messages.size())
            shown = me->inbox->messages[index];
    }
    showMessage(shown);
}

void VMiniGameInboxItem::showMessage(const std::shared_ptr<MiniGameInboxMessage>& m) {
    message = m;
    if (!message) {
        if (from)
            from->setText("");
        if (title)
            title->setText("");
        return;
    }
    if (from) {
        // A message with no sender is shown under the SERVER name.
        from->setText(message->from ? message->from->name : std::string(SERVER));
        if (theme)
            theme->formatInboxItemFrom(*from, *message);
    }
    if (title) {
        title->setText(message->title());
        if (theme)
            theme->formatInboxItemTitle(*title, *message);
    }
    if (icon && theme)
        theme->formatInboxItemIcon(*icon, *message);
    // Laid out after the texts and formats are set, since these can change the heights that the
    // centring is based on.
    place();
}

void VMiniGameInboxItem::setW(double value) {
    orvane::VMiniGameInboxItem::setW(value);
    place();
}

void VMiniGameInboxItem::setH(double value) {
    orvane::VMiniGameInboxItem::setH(value);
    place();
}

void VMiniGameInboxItem::place() {
    const double width = std::max(0.0, w());
    const double height = std::max(0.0, h());
    if (background) {
        background->setPosition(0, 0);
        Container::setWidth(*background, width);
        Container::setHeight(*background, height);
    }
    // The left padding is used on both sides of the icon. With a padding of 20 and an icon 60 wide
    // the texts start at 100; in a row 500 wide with 20 at the right they get 380.
    double left = spacing.paddingL;
    if (icon) {
        icon->setPosition(left, std::round((height - icon->height()) / 2));
        left += icon->width() + spacing.paddingL;
    }
    const double textW = std::max(0.0, width - spacing.paddingR - left);
    const double fromH = from ? from->height() : 0;
    const double titleH = title ? title->height() : 0;
    // The gap counts only when both texts exist, so a single one is centred by itself. In a row
    // 100 high, texts of 30 and 40 with a gap of 10 make 80: the first goes to y 10, the second to
    // 50.
    const double pairH = fromH + titleH + (from && title ? spacing.gap : 0);
    double y = std::round((height - pairH) / 2);
    if (from) {
        from->setWidth(textW);
        from->setPosition(left, y);
        y += fromH + spacing.gap;
    }
    if (title) {
        title->setWidth(textW);
        title->setPosition(left, y);
    }
}

} // namespace orvane::community
