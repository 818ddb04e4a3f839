/*
 * Adds a size key after the default one and routes the accept button through the same onClose as
 * the close button.
 */
#include "orvane/minigames/view/VMiniGameDialogAlert.h"

#include "orvane/scene/controls/Button.h"

namespace orvane {

VMiniGameDialogAlert::VMiniGameDialogAlert() {
    classNames.push_back("small");
}

void VMiniGameDialogAlert::addAccept(const std::shared_ptr<Button>& button) {
    accept = button;
    accept->click = [this] { onClose(); };
    addButton(accept);
}

} // namespace orvane
