// A message dialog with one accept button that closes it as the player does.
#pragma once

#include "orvane/minigames/view/VMiniGameDialogMessage.h"

namespace orvane {

class VMiniGameDialogAlert : public VMiniGameDialogMessage {
public:
    VMiniGameDialogAlert();

    virtual void addAccept(const std::shared_ptr<Button>& button);

    std::shared_ptr<Button> accept;
};

} // namespace orvane
