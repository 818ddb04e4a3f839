/*
 * Stacks a chat row's title and text and derives the row's height from them. Adding a part or
 * changing the width runs the same placing pass, so the chat can set a width and read the matching
 * height straight after.
 */
#include "orvane/minigames/view/VMiniGameChatItemPlain.h"

#include "orvane/scene/text/Text.h"
#include <algorithm>

namespace orvane {

void VMiniGameChatItemPlain::addBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    background = b;
    // Index 0 keeps the background under the title and text, whichever is added first.
    addChildAt(background, 0);
    place();
}

void VMiniGameChatItemPlain::addTitle(const std::shared_ptr<Text>& t) {
    title = t;
    addChild(title);
    place();
}

void VMiniGameChatItemPlain::addText(const std::shared_ptr<Text>& t) {
    text = t;
    addChild(text);
    place();
}

void VMiniGameChatItemPlain::setW(double value) {
    VMiniGameChatItem::setW(value);
    place();
}

void VMiniGameChatItemPlain::place() {
    double y = 0;
    if (title) {
        title->setPosition(0, 0);
        y = title->height();
    }
    if (text) {
        if (!text->autoSizeH())
            text->setWidth(w());
        text->setPosition(0, y);
        y += text->height();
    }
    // A title 20 high over a text 30 high puts the text at 20 and makes the row 50 high; with
    // neither part it is 0.
    VMiniGameChatItem::setH(y);
    if (background) {
        Container::setWidth(*background, w());
        Container::setHeight(*background, y);
    }
}

} // namespace orvane
