// The friend picker: a search field, a select-all toggle, a tiled list of friends and a submit
// button, full screen less the margins. Declared here with its builders; the community library
// gives the theme its own through the view makers, and VMiniGameFacebookFriendsDialogPlain only
// holds the parts.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/multiplatform/facebook/FacebookFriend.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvane {

class ButtonToggle;
class InfiniteTiledList;
class Input;

class VMiniGameFacebookFriendsDialog : public VMiniGameDialog {
public:
    VMiniGameFacebookFriendsDialog() {
        classNames.push_back("facebook");
        classNames.push_back("facebook.friends");
    }

    virtual void addSearch(const std::shared_ptr<Input>& search) = 0;
    virtual void addSubmit(const std::shared_ptr<Button>& button) = 0;
    virtual void addToggle(const std::shared_ptr<ButtonToggle>& toggle) = 0;
    virtual void addList(const std::shared_ptr<InfiniteTiledList>& list) = 0;

    // What one showing offers: the friends, in their order, and what receives the chosen ones (in
    // the same order) when the player sends.
    struct Setup {
        std::vector<FacebookFriend> items;
        std::function<void(const std::vector<FacebookFriend>& chosen)> selectFn;
    };
    // The plain dialog keeps nothing of it.
    virtual void setupFriends(const Setup&) {}

    std::shared_ptr<Input> input;
};

} // namespace orvane
