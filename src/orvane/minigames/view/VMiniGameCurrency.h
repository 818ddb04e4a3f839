// A currency badge: a button bound to the member's account that runs its click function when tapped
// and brings itself up to date whenever the account changes. Set up again for every showing of the
// dialog that carries it, after a clean-up, so that it never holds two subscriptions.
#pragma once

#include "orvane/scene/controls/Button.h"
#include "runtime/signal/Signal.h"

#include <memory>

namespace orvane {

class MiniGameAccount;

class VMiniGameCurrency : public Button {
public:
    struct Data {
        std::shared_ptr<MiniGameAccount> member;
        ClickHandler clickFn;
    };

    ~VMiniGameCurrency() override;

    using Button::setup;
    // Takes the account and the click, follows the account's changes and updates once.
    virtual void setup(const Data& data);
    // Stops following the account, then cleans the button up.
    void cleanup() override;
    void dispose() override;

    std::shared_ptr<MiniGameAccount> member;
    ClickHandler clickFn;

protected:
    // Run whenever the member changes; nothing here.
    virtual void update() {}

private:
    void unsubscribe();

    rt::SlotId changed_ = 0;
    std::shared_ptr<MiniGameAccount> subscribed_;
};

} // namespace orvane
