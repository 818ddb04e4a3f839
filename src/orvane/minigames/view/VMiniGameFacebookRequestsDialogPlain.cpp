/*
 * Attaches the parts of the requests dialog and gives the list whatever height the toggle leaves.
 * Positions are set only in resize, so a part added afterwards waits for the next one.
 */
#include "orvane/minigames/view/VMiniGameFacebookRequestsDialogPlain.h"

#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include <algorithm>

namespace orvane {

void VMiniGameFacebookRequestsDialogPlain::addSubmit(const std::shared_ptr<Button>& button) {
    submit = button;
    addButton(submit);
}

void VMiniGameFacebookRequestsDialogPlain::addToggle(const std::shared_ptr<ButtonToggle>& t) {
    toggle = t;
    addChild(toggle);
}

void VMiniGameFacebookRequestsDialogPlain::addList(const std::shared_ptr<InfiniteList>& l) {
    list = l;
    addChild(list);
}

void VMiniGameFacebookRequestsDialogPlain::resize(double width, double height) {
    VMiniGameFacebookRequestsDialog::resize(width, height);
    double y = innerT();
    if (toggle) {
        toggle->setPosition(innerL(), y);
        y += toggle->h() + 10;
    }
    if (list) {
        list->setPosition(innerL(), y);
        // With innerT() 20, a toggle of 30 and innerB() 400, the list starts at 60 and is 340
        // high; without room it gets 0.
        list->resize(innerW(), std::max(0.0, innerB() - y));
    }
}

} // namespace orvane
