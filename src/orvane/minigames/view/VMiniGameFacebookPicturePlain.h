// A profile picture that keeps showing its placeholder: it only notes the friend it is given.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookPicture.h"
#include <string>

namespace orvane {

class VMiniGameFacebookPicturePlain : public VMiniGameFacebookPicture {
public:
    VMiniGameFacebookPicturePlain(MiniGame* game, unsigned size, const std::shared_ptr<rt::Texture>& placeholder,
                                  bool trilinear);

    void setFriend(const FacebookFriend& f) override;
    void clearFriend() override { friendId.clear(); }

    std::string friendId;
};

} // namespace orvane
