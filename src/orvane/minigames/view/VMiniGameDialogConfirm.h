// An alert with a reject button that closes it as the player does and an accept button that runs
// the confirm function instead; the accept button may carry a price. Its inner rectangle always
// starts at the top padding, title or not.
#pragma once

#include "orvane/minigames/view/VMiniGameDialogAlert.h"

#include <functional>

namespace orvane {

class IconLabel;

class VMiniGameDialogConfirm : public VMiniGameDialogAlert {
public:
    void addAccept(const std::shared_ptr<Button>& button) override;
    virtual void addReject(const std::shared_ptr<Button>& button);
    // The price becomes the accept button's tag; its content is aligned right.
    virtual void addPrice(const std::shared_ptr<IconLabel>& label);
    // Runs the confirm function with true.
    virtual void onAccept();

    double innerT() const override;

    std::shared_ptr<Button> reject;
    std::shared_ptr<IconLabel> price;
    std::function<void(bool)> confirmFn;
};

} // namespace orvane
