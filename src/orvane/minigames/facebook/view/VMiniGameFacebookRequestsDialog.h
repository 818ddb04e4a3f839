// The incoming requests: a list of request rows with multiple selection, a select-all toggle at the
// left of the button row and the accept button at its right. A request whose "enabled" is false is
// never selected, by select-all or by a tap, and never handed over.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookRequestsDialog.h"

#include <memory>

namespace orvane::community {

class VMiniGameFacebookRequestsDialog : public orvane::VMiniGameFacebookRequestsDialog {
public:
    void init() override;
    void addSubmit(const std::shared_ptr<Button>& button) override;
    void addToggle(const std::shared_ptr<ButtonToggle>& t) override;
    void addList(const std::shared_ptr<InfiniteList>& l) override;
    // Shows the requests and selects all that may be accepted.
    void setupRequests(const Setup& setup) override;
    void resize(double width, double height) override;

    // Every request that may be accepted, or none.
    void selectAll(bool value);

    std::shared_ptr<Button> submit;
    std::shared_ptr<ButtonToggle> toggle;
    std::shared_ptr<InfiniteList> list;
    std::shared_ptr<const Value> requests;
    std::function<void(const Value& chosen)> selectFn;

protected:
    void onSubmit();
    void onToggle();
    void onSelect();

private:
    bool deselecting_ = false;
};

} // namespace orvane::community
