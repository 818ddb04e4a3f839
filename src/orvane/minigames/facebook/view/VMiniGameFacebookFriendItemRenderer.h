// A tile of the friend picker: the friend's picture at the left, the name beside it and the check
// over the picture's lower left corner. Its data is a friend record (FacebookFriend::toJSON()); the
// check shows whether its list has the friend selected.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookFriendItemRenderer.h"
#include "orvane/multiplatform/facebook/FacebookFriend.h"

#include <optional>

namespace orvane::community {

class VMiniGameFacebookFriendItemRenderer : public orvane::VMiniGameFacebookFriendItemRenderer {
public:
    void addPicture(const std::shared_ptr<orvane::VMiniGameFacebookPicture>& p) override;
    void addUsername(const std::shared_ptr<Text>& text) override;
    void addCheck(const std::shared_ptr<Button>& button) override;
    void setList(InfiniteContainer* l) override { list = l; }
    // Anything but a friend record, or a tile outside a list, changes nothing.
    void setData(const Value& value) override;
    void setW(double value) override;
    void setH(double value) override;

    std::shared_ptr<orvane::VMiniGameFacebookPicture> picture;
    std::shared_ptr<Text> username;
    std::shared_ptr<Button> check;
    InfiniteContainer* list = nullptr;
    std::optional<FacebookFriend> friendShown;

private:
    void placeV();
    void placeH();
};

} // namespace orvane::community
