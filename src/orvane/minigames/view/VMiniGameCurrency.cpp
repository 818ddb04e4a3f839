/*
 * Ties the badge to one account's change signal at a time: each set-up drops the earlier slot
 * before adding a new one, and clean-up, disposal and destruction drop it too.
 */
#include "orvane/minigames/view/VMiniGameCurrency.h"

#include "orvane/minigames/view/MiniGameAccount.h"

namespace orvane {

VMiniGameCurrency::~VMiniGameCurrency() {
    unsubscribe();
}

void VMiniGameCurrency::setup(const Data& data) {
    unsubscribe();
    member = data.member;
    clickFn = data.clickFn;
    click = clickFn;
    if (member) {
        // Kept apart from the public member, so the slot is removed from the account it was added
        // to even if member is reassigned.
        subscribed_ = member;
        changed_ = member->signalChanged().add([this] { update(); });
    }
    update();
}

void VMiniGameCurrency::cleanup() {
    unsubscribe();
    Button::cleanup();
}

void VMiniGameCurrency::dispose() {
    unsubscribe();
    Button::dispose();
}

void VMiniGameCurrency::unsubscribe() {
    if (subscribed_ && changed_)
        subscribed_->signalChanged().remove(changed_);
    subscribed_.reset();
    changed_ = 0;
}

} // namespace orvane
