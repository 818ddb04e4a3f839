/*
 * Places the backgrounds and text of a message from a given width and header height, and returns
 * the body's height so that the caller can put further parts below it.
 */
#include "orvane/minigames/view/VMiniGameInboxMessage.h"

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>

namespace orvane {

double VMiniGameInboxMessage::layoutBody(double width, double headerH, rt::DisplayObject* headerBackground, Text* text,
                                         rt::DisplayObject* bodyBackground) const {
    if (headerBackground) {
        headerBackground->setPosition(0, 0);
        Container::setWidth(*headerBackground, width);
        Container::setHeight(*headerBackground, headerH);
    }
    const Spacing& body = spacingBody;
    // Starting from the paddings gives a body without text its height too; with 20 of padding and
    // a text 80 high it is 100.
    double bodyH = body.paddingV();
    if (text) {
        text->setWidth(std::max(0.0, width - body.paddingH()));
        text->setPosition(body.paddingL, headerH + body.paddingT);
        bodyH += text->height();
    }
    if (bodyBackground) {
        bodyBackground->setPosition(0, headerH);
        Container::setWidth(*bodyBackground, width);
        Container::setHeight(*bodyBackground, bodyH);
    }
    return bodyH;
}

} // namespace orvane
