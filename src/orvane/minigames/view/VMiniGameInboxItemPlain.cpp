/*
 * Lays out one message row and fills it through the theme. Adding a part or setting the width or
 * height runs place() again, while showMessage() only hands the existing parts to the theme's
 * format operations. Parts therefore have to be added before the message is shown, or they stay
 * unformatted until the next showMessage().
 */
#include "orvane/minigames/view/VMiniGameInboxItemPlain.h"

#include "orvane/minigames/MiniGameInboxMessage.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include <algorithm>

namespace orvane {

void VMiniGameInboxItemPlain::addBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    background = b;
    addChildAt(background, 0);
    place();
}

void VMiniGameInboxItemPlain::addFrom(const std::shared_ptr<Text>& text) {
    from = text;
    addChild(from);
    place();
}

void VMiniGameInboxItemPlain::addTitle(const std::shared_ptr<Text>& text) {
    title = text;
    addChild(title);
    place();
}

void VMiniGameInboxItemPlain::addIcon(const std::shared_ptr<rt::Texture>& texture) {
    icon = std::make_shared<Image>(texture);
    addChild(icon);
    place();
}

void VMiniGameInboxItemPlain::showMessage(const std::shared_ptr<MiniGameInboxMessage>& m) {
    message = m;
    // The message is kept even when there is no theme to format it.
    if (!message || !theme)
        return;
    if (title)
        theme->formatInboxItemTitle(*title, *message);
    if (from)
        theme->formatInboxItemFrom(*from, *message);
    if (icon)
        theme->formatInboxItemIcon(*icon, *message);
}

void VMiniGameInboxItemPlain::setW(double value) {
    VMiniGameInboxItem::setW(value);
    place();
}

void VMiniGameInboxItemPlain::setH(double value) {
    VMiniGameInboxItem::setH(value);
    place();
}

void VMiniGameInboxItemPlain::place() {
    if (background) {
        Container::setWidth(*background, w());
        Container::setHeight(*background, h());
    }
    double left = spacing.paddingL;
    if (icon) {
        icon->setPosition(left, spacing.paddingT);
        left += icon->width() + spacing.gap;
    }
    // At width 300 with side paddings of 10, an icon 40 wide and a gap of 5, the text starts at 55
    // and gets 235.
    const double textW = std::max(0.0, w() - spacing.paddingR - left);
    double y = spacing.paddingT;
    if (from) {
        // The width goes first because wrapping can change the height read below.
        from->setWidth(textW);
        from->setPosition(left, y);
        y += from->height() + spacing.gap;
    }
    if (title) {
        title->setWidth(textW);
        title->setPosition(left, y);
    }
}

} // namespace orvane
