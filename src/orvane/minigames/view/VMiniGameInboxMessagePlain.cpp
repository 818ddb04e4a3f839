/*
 * Stacks the parts of a full message from top to bottom. The builders only store and add their
 * parts; positions and sizes are set in resize(), which measures the header first, passes its
 * height to layoutBody() and uses the returned body height to place the reply button. A part added
 * later needs another resize() to be placed.
 */
#include "orvane/minigames/view/VMiniGameInboxMessagePlain.h"

#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include <algorithm>

namespace orvane {

void VMiniGameInboxMessagePlain::addHeaderBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    headerBackground = b;
    addChildAt(headerBackground, 0);
}

void VMiniGameInboxMessagePlain::addBodyBackground(const std::shared_ptr<rt::DisplayObject>& b) {
    bodyBackground = b;
    // Keeps both backgrounds under the texts, with the header's lowest, whichever of the two is
    // added first.
    addChildAt(bodyBackground, headerBackground ? 1 : 0);
}

void VMiniGameInboxMessagePlain::addFrom(const std::shared_ptr<Text>& t) {
    from = t;
    addChild(from);
}

void VMiniGameInboxMessagePlain::addTo(const std::shared_ptr<Text>& t) {
    to = t;
    addChild(to);
}

void VMiniGameInboxMessagePlain::addDetails(const std::shared_ptr<Text>& t) {
    details = t;
    addChild(details);
}

void VMiniGameInboxMessagePlain::addTitle(const std::shared_ptr<Text>& t) {
    title = t;
    addChild(title);
}

void VMiniGameInboxMessagePlain::addText(const std::shared_ptr<Text>& t) {
    text = t;
    addChild(text);
}

void VMiniGameInboxMessagePlain::addReply(const std::shared_ptr<Button>& button) {
    reply = button;
    addChild(reply);
}

void VMiniGameInboxMessagePlain::resize(double width, double height) {
    VMiniGameInboxMessage::resize(width, height);
    const Spacing& head = spacingHeader;
    double y = head.paddingT;
    for (const auto& part : {from, to, details, title}) {
        if (!part)
            continue;
        part->setWidth(std::max(0.0, width - head.paddingH()));
        part->setPosition(head.paddingL, y);
        y += part->height() + head.gap;
    }
    // Takes back the gap after the last part: with paddings of 10, a gap of 5 and two texts 20
    // high, y reaches 60 and the header is 65 high.
    const double headerH = y - head.gap + head.paddingB;
    const double bodyH = layoutBody(width, headerH, headerBackground.get(), text.get(), bodyBackground.get());
    if (reply)
        reply->setPosition(spacingFooter.marginL, headerH + bodyH + spacingFooter.marginT);
}

} // namespace orvane
