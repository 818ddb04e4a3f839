/*
 * Adds the inbox's two buttons and its list as they are given, and places them in resize(), where
 * the list takes the height left under the taller button.
 */
#include "orvane/minigames/view/VMiniGameInboxPlain.h"

#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/controls/Button.h"
#include <algorithm>

namespace orvane {

void VMiniGameInboxPlain::addBack(const std::shared_ptr<Button>& button) {
    back = button;
    addChild(back);
}

void VMiniGameInboxPlain::addWrite(const std::shared_ptr<Button>& button) {
    write = button;
    addChild(write);
}

void VMiniGameInboxPlain::addList(const std::shared_ptr<InfiniteList>& l) {
    list = l;
    addChild(list);
}

void VMiniGameInboxPlain::resize(double width, double height) {
    VMiniGameInbox::resize(width, height);
    double top = 0;
    if (back) {
        back->setPosition(0, 0);
        top = back->h();
    }
    if (write) {
        write->setPosition(width - write->w(), 0);
        top = std::max(top, write->h());
    }
    if (list) {
        // The gap of 10 applies only when a button takes up height: buttons 40 and 50 high put the
        // list at 60.
        const double y = top > 0 ? top + 10 : 0;
        list->setPosition(0, y);
        list->resize(width, std::max(0.0, height - y));
    }
}

} // namespace orvane
