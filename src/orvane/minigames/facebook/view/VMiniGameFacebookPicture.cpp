/*
 * Shows a default texture at a fixed square size and swaps in a friend's picture once it has
 * loaded. Every change of friend goes through take(), which gives up the old claim, returns to the
 * default and starts a numbered load. An answer counts only if the view still lives and no newer
 * take() or dispose() has raised the number.
 */
#include "orvane/minigames/facebook/view/VMiniGameFacebookPicture.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameAssets.h"

namespace orvane::community {

namespace {

Log& log() {
    static Log& instance = Log::use(LogClass("orvane.minigames.facebook.view.VMiniGameFacebookPicture"));
    return instance;
}

} // namespace

VMiniGameFacebookPicture::VMiniGameFacebookPicture(MiniGame* game, unsigned size,
                                                   const std::shared_ptr<rt::Texture>& defaultTexture, bool trilinear)
    : orvane::VMiniGameFacebookPicture(game, size, defaultTexture, trilinear), defaultTexture(defaultTexture) {
    // Sized at once, so a row that measures the picture before a load has finished already gets
    // the final square.
    setWidth(size);
    setHeight(size);
}

void VMiniGameFacebookPicture::setFriend(const FacebookFriend& f) {
    // Only the id is compared: a record with the same id but a new name or picture address is
    // ignored, and no second load starts.
    if (friend_ && friend_->id == f.id)
        return;
    take(f);
}

void VMiniGameFacebookPicture::clearFriend() {
    take(std::nullopt);
}

void VMiniGameFacebookPicture::take(std::optional<FacebookFriend> f) {
    release();
    show(defaultTexture);
    friend_ = std::move(f);
    // Raised before the early return, so clearing the friend also voids a load still under way.
    const std::uint64_t load = ++loads_;
    if (!friend_ || friend_->id.empty() || !game || !game->assets)
        return;
    std::weak_ptr<int> life = life_;
    game->assets->loadFacebookPicture(friend_->id, friend_->picture, static_cast<int>(size))
        .then(
            [this, life, load](const Assets::TexturePtr& texture) {
                // Too late: the view shows another friend now, or is gone.
                if (life.expired() || load != loads_ || !texture)
                    return;
                // take() released the previous claim and only one load can match the number, so no
                // claim is overwritten here.
                claimed_ = game->assets->claim(texture);
                show(claimed_);
            },
            [life](const Reason& reason) {
                if (!life.expired())
                    log().warn("load failed:", reason.message());
            })
        .done();
}

void VMiniGameFacebookPicture::show(const std::shared_ptr<rt::Texture>& texture) {
    if (!texture)
        return;
    setTexture(texture);
    // Sets the square again after the texture, so the picture keeps its size whatever the texture
    // measures.
    setWidth(size);
    setHeight(size);
}

void VMiniGameFacebookPicture::release() {
    if (!claimed_)
        return;
    if (game && game->assets)
        game->assets->unclaim(claimed_);
    claimed_ = nullptr;
}

void VMiniGameFacebookPicture::dispose() {
    release();
    ++loads_;
    // Expires the weak pointers held by pending loads, so neither callback acts after disposal.
    life_.reset();
    orvane::VMiniGameFacebookPicture::dispose();
}

} // namespace orvane::community
