/*
 * Attaches the picker's parts and stacks them from the top of the inner rectangle on each resize.
 * The builders do no layout, so a part added later gets its place at the next resize.
 */
#include "orvane/minigames/view/VMiniGameFacebookFriendsDialogPlain.h"

#include "orvane/scene/containers/InfiniteTiledList.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/text/Input.h"
#include <algorithm>

namespace orvane {

void VMiniGameFacebookFriendsDialogPlain::addSearch(const std::shared_ptr<Input>& search) {
    input = search;
    addChild(input);
}

void VMiniGameFacebookFriendsDialogPlain::addSubmit(const std::shared_ptr<Button>& button) {
    submit = button;
    addButton(submit);
}

void VMiniGameFacebookFriendsDialogPlain::addToggle(const std::shared_ptr<ButtonToggle>& t) {
    toggle = t;
    addChild(toggle);
}

void VMiniGameFacebookFriendsDialogPlain::addList(const std::shared_ptr<InfiniteTiledList>& l) {
    list = l;
    addChild(list);
}

void VMiniGameFacebookFriendsDialogPlain::resize(double width, double height) {
    // The base goes first, so the inner rectangle is read after it has handled the new size.
    VMiniGameFacebookFriendsDialog::resize(width, height);
    constexpr double gap = 10;
    double y = innerT();
    if (input) {
        input->setPosition(innerL(), y);
        input->setW(innerW());
        y += input->h() + gap;
    }
    if (toggle) {
        toggle->setPosition(innerL(), y);
        y += toggle->h() + gap;
    }
    if (list) {
        list->setPosition(innerL(), y);
        // The list takes the height that is left: with innerT() 20, a field of 40 and a toggle of
        // 30 it starts at 110, and with innerB() 500 it is 390 high.
        list->resize(innerW(), std::max(0.0, innerB() - y));
    }
}

} // namespace orvane
