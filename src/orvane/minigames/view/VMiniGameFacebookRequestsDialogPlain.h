// The requests dialog without behaviour of its own: the select-all toggle at the top of the inner
// rectangle, the list under it, the accept button in the buttons row.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookRequestsDialog.h"

namespace orvane {

class VMiniGameFacebookRequestsDialogPlain : public VMiniGameFacebookRequestsDialog {
public:
    void addSubmit(const std::shared_ptr<Button>& button) override;
    void addToggle(const std::shared_ptr<ButtonToggle>& t) override;
    void addList(const std::shared_ptr<InfiniteList>& l) override;
    void resize(double width, double height) override;

    std::shared_ptr<Button> submit;
    std::shared_ptr<ButtonToggle> toggle;
    std::shared_ptr<InfiniteList> list;
};

} // namespace orvane
