// A friend's profile picture in a square of the given size, showing the placeholder until the
// picture is there. Declared here; the community library loads the pictures, and
// VMiniGameFacebookPicturePlain keeps the placeholder.
#pragma once

#include "orvane/scene/display/Image.h"

#include <memory>

namespace orvane {

class FacebookFriend;
class MiniGame;

class VMiniGameFacebookPicture : public Image {
public:
    VMiniGameFacebookPicture(MiniGame* game, unsigned size, const std::shared_ptr<rt::Texture>& placeholder,
                             bool trilinear = false)
        : Image(placeholder, trilinear), game(game), size(size) {}

    // Shows that friend's picture.
    virtual void setFriend(const FacebookFriend& f) = 0;
    // Back to the placeholder, with no friend.
    virtual void clearFriend() {}

    MiniGame* const game;
    const unsigned size;
};

} // namespace orvane
