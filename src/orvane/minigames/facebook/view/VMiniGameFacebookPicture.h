// A friend's profile picture: the default picture until the friend's own has arrived from the
// asset loader, and again after a failure. It claims the picture it shows in the asset cache and
// lets it go when it shows another friend or is disposed, so it holds at most one claim.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookPicture.h"
#include "orvane/multiplatform/facebook/FacebookFriend.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace orvane::community {

class VMiniGameFacebookPicture : public orvane::VMiniGameFacebookPicture {
public:
    VMiniGameFacebookPicture(MiniGame* game, unsigned size, const std::shared_ptr<rt::Texture>& defaultTexture,
                             bool trilinear = false);

    // The same friend as now (by id) changes nothing; any other shows the default picture and
    // loads the friend's own when the friend has an id.
    void setFriend(const FacebookFriend& f) override;
    void clearFriend() override;
    const std::optional<FacebookFriend>& getFriend() const { return friend_; }
    // The picture from the loader, or null while the default one shows.
    const std::shared_ptr<rt::Texture>& claimed() const { return claimed_; }

    void dispose() override;

    const std::shared_ptr<rt::Texture> defaultTexture;

private:
    void take(std::optional<FacebookFriend> f);
    void show(const std::shared_ptr<rt::Texture>& texture);
    void release();

    std::optional<FacebookFriend> friend_;
    std::shared_ptr<rt::Texture> claimed_;
    // Counts the loads asked for: only the answer to the last one is shown.
    std::uint64_t loads_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane::community
