/*
 * Splits the two answers: accept runs confirmFn and leaves any closing to it, while reject takes
 * the ordinary close path and never calls confirmFn.
 */
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"

#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/IconLabel.h"

namespace orvane {

void VMiniGameDialogConfirm::addAccept(const std::shared_ptr<Button>& button) {
    accept = button;
    // The alert's addAccept is not called, as it would make this button close the dialog.
    accept->click = [this] { onAccept(); };
    addButton(accept);
}

void VMiniGameDialogConfirm::addReject(const std::shared_ptr<Button>& button) {
    reject = button;
    reject->click = [this] { onClose(); };
    addButton(reject);
}

void VMiniGameDialogConfirm::addPrice(const std::shared_ptr<IconLabel>& label) {
    price = label;
    // Without an accept button the price is only stored, so add accept first for the price to
    // show.
    if (!accept)
        return;
    accept->addTag(price);
    accept->alignRight = true;
}

void VMiniGameDialogConfirm::onAccept() {
    // A copy: the function may hide the dialog and replace itself.
    if (const auto fn = confirmFn)
        fn(true);
}

double VMiniGameDialogConfirm::innerT() const {
    return settings ? settings->paddingT : 0;
}

} // namespace orvane
