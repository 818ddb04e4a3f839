// The dialog of incoming social-network requests: a select-all toggle, a list of requests and the
// accept button. Declared here with its builders; the community library gives the theme its own
// through the view makers, and VMiniGameFacebookRequestsDialogPlain only holds the parts.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/utils/Value.h"

#include <functional>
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

    // What one showing offers: the pending requests, an array of records ("id", "data", "from"
    // with "id" and "name", and "enabled": false for one that may not be accepted now), and what
    // receives the array of the chosen ones when the player accepts.
    struct Setup {
        Value requests = Value::array();
        std::function<void(const Value& chosen)> selectFn;
    };
    // The plain dialog keeps nothing of it.
    virtual void setupRequests(const Setup&) {}
};

} // namespace orvane
