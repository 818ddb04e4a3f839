// The dialog of incoming social-network requests: a select-all toggle, a list of requests and the
// accept button. Declared here with its builders; the community library gives the theme its own
// through the view makers, and VMiniGameFacebookRequestsDialogPlain only holds the parts.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"

#include <memory>

namespace orvane {

class ButtonToggle;
class InfiniteList;

class VMiniGameFacebookRequestsDialog : public VMiniGameDialog {
public:
    VMiniGameFacebookRequestsDialog() {
        classNames.push_back("facebook");
        classNames.push_back("facebook.requests");
    }

    virtual void addSubmit(const std::shared_ptr<Button>& button) = 0;
    virtual void addToggle(const std::shared_ptr<ButtonToggle>& toggle) = 0;
    virtual void addList(const std::shared_ptr<InfiniteList>& list) = 0;
};

} // namespace orvane
