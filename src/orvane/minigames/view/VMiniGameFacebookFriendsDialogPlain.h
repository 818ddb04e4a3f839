// The friend picker without behaviour of its own: the search field and the select-all toggle
// across the top of the inner rectangle, the list under them, the submit button in the buttons row.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookFriendsDialog.h"

namespace orvane {

class VMiniGameFacebookFriendsDialogPlain : public VMiniGameFacebookFriendsDialog {
public:
    void addSearch(const std::shared_ptr<Input>& search) override;
    void addSubmit(const std::shared_ptr<Button>& button) override;
    void addToggle(const std::shared_ptr<ButtonToggle>& t) override;
    void addList(const std::shared_ptr<InfiniteTiledList>& l) override;
    void resize(double width, double height) override;

    std::shared_ptr<Button> submit;
    std::shared_ptr<ButtonToggle> toggle;
    std::shared_ptr<InfiniteTiledList> list;
};

} // namespace orvane
