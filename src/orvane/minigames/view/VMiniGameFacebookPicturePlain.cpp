/*
 * Sizes the placeholder once at construction and afterwards only records which friend was set.
 */
#include "orvane/minigames/view/VMiniGameFacebookPicturePlain.h"

#include "orvane/multiplatform/facebook/FacebookFriend.h"

namespace orvane {

VMiniGameFacebookPicturePlain::VMiniGameFacebookPicturePlain(MiniGame* game, unsigned size,
                                                             const std::shared_ptr<rt::Texture>& placeholder,
                                                             bool trilinear)
    : VMiniGameFacebookPicture(game, size, placeholder, trilinear) {
    // Fixes the square whatever the placeholder's own dimensions are.
    setWidth(size);
    setHeight(size);
}

void VMiniGameFacebookPicturePlain::setFriend(const FacebookFriend& f) {
    // Only the id is copied, so the friend object need not outlive the call.
    friendId = f.id;
}

} // namespace orvane
