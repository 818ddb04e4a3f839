/*
 * Stacks a title and a text over a background and derives the row's height from them. A new part,
 * item or width runs the horizontal pass and then the vertical one, in that order, because a
 * wrapped text's height depends on its width. The vertical pass ends in setH, which stretches the
 * background.
 */
#include "orvane/minigames/community/view/VMiniGameChatItem.h"

#include "orvane/minigames/view/MiniGameChatItem.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>

namespace orvane::community {

void VMiniGameChatItem::addBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    background = b;
    // Index 0 keeps the background beneath the texts, in whatever order the parts arrive.
    addChildAt(background, 0);
    placeX();
    placeY();
}

void VMiniGameChatItem::addTitle(const std::shared_ptr<Text>& t) {
    title = t;
    addChild(title);
    placeX();
    placeY();
}

void VMiniGameChatItem::addText(const std::shared_ptr<Text>& t) {
    text = t;
    addChild(text);
    placeX();
    placeY();
}

void VMiniGameChatItem::setData(const Value& value) {
    setItem(itemOf ? itemOf(value) : nullptr);
}

// Without an item or a game the texts are blanked, so a reused row does not keep showing its
// former item.
void VMiniGameChatItem::setItem(const std::shared_ptr<MiniGameChatItem>& shown) {
    item = shown;
    if (title)
        title->setText(item && game ? item->getTitle(*game) : std::string());
    if (text)
        text->setText(item && game ? item->getText(*game) : std::string());
    placeX();
    placeY();
}

void VMiniGameChatItem::setW(double value) {
    orvane::VMiniGameChatItem::setW(value);
    placeX();
    placeY();
}

// Must not call placeY, which itself ends here; the two would recurse without end.
void VMiniGameChatItem::setH(double value) {
    orvane::VMiniGameChatItem::setH(value);
    if (background) {
        background->setY(0);
        Container::setHeight(*background, value);
    }
}

void VMiniGameChatItem::placeX() {
    const double inner = std::max(0.0, w() - spacing.spacingH());
    if (background) {
        background->setX(spacing.marginL);
        Container::setWidth(*background, std::max(0.0, w() - spacing.marginH()));
    }
    for (const auto& part : {title, text}) {
        if (!part)
            continue;
        part->setX(spacing.spacingL());
        // A part that sizes itself horizontally keeps its own width; the others are fitted to the
        // inner width.
        if (!part->autoSizeH())
            part->setWidth(inner);
    }
}

void VMiniGameChatItem::placeY() {
    double y = spacing.spacingT();
    if (title) {
        title->setY(y);
        y += title->height() + spacing.gap;
    }
    if (text)
        text->setY(y);
    setH(measure());
}

// Mirrors the steps of placeY, so the two must change together. With 10 of spacing above and
// below, a title of 20, a gap of 4 and a text of 40, the text sits at 34 and the row is 84 high.
double VMiniGameChatItem::measure() const {
    double height = spacing.spacingT() + spacing.spacingB();
    if (title)
        height += title->height() + spacing.gap;
    if (text)
        height += text->height();
    return height;
}

} // namespace orvane::community
