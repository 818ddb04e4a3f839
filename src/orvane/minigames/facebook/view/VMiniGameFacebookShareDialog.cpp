/*
 * Puts a share and a tweet button side by side and shows a picture that may be given directly or
 * arrive later from a promise. Both ways end in addImageTexture, which replaces the picture and
 * lays the dialog out again. As the dialog is reused, each pending load remembers the use it began
 * in, and cleanup() starts a new one.
 */
#include "orvane/minigames/facebook/view/VMiniGameFacebookShareDialog.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/Image.h"

#include <cmath>

namespace orvane::community {

void VMiniGameFacebookShareDialog::addShare(const std::shared_ptr<Button>& button) {
    share = button;
    share->enableSecureClick();
    // shareFn is looked up at the click, so it may be set or changed after the button is added;
    // without one the click returns an empty promise.
    share->click = [this]() -> Promise<void> { return shareFn ? shareFn() : Promise<void>{}; };
    addButton(share);
}

void VMiniGameFacebookShareDialog::addTweet(const std::shared_ptr<Button>& button) {
    tweet = button;
    tweet->enableSecureClick();
    tweet->click = [this]() -> Promise<void> { return tweetFn ? tweetFn() : Promise<void>{}; };
    addButton(tweet);
}

void VMiniGameFacebookShareDialog::addImageLoader(const Promise<std::shared_ptr<rt::Texture>>& loader) {
    std::weak_ptr<int> life = life_;
    const std::uint64_t use = uses_;
    loader
        .then(
            [this, life, use](const std::shared_ptr<rt::Texture>& texture) {
                // life guards against a dialog already destroyed and must be tested before uses_
                // is read; use guards against one cleaned up since.
                if (!life.expired() && use == uses_ && texture)
                    addImageTexture(texture);
            },
            [](const Reason&) {})
        .done();
}

void VMiniGameFacebookShareDialog::addImageTexture(const std::shared_ptr<rt::Texture>& texture) {
    // Checked before the removal, so a null texture leaves the present picture in place.
    if (!texture)
        return;
    removePicture();
    addIcon(std::make_shared<Image>(texture, true));
    // Same size as before, run only to make room for the new picture.
    resize(w(), h());
}

void VMiniGameFacebookShareDialog::resize(double width, double height) {
    orvane::VMiniGameFacebookShareDialog::resize(width, height);
    const auto theme = game ? std::dynamic_pointer_cast<MiniGameTheme>(game->theme()) : nullptr;
    const double gap = theme ? theme->gap : 0;
    const double shareW = share ? std::floor(innerW() * SHARE_WIDTH) : 0;
    if (share) {
        share->setW(shareW);
        share->setX(0);
    }
    if (tweet) {
        // With an inner width of 301 and a gap of 10, share gets floor(210.7) = 210 and tweet
        // starts at 220 with 81. Alone, tweet takes the full width.
        const double x = share ? shareW + gap : 0;
        tweet->setW(std::max(0.0, innerW() - x));
        tweet->setX(x);
    }
}

void VMiniGameFacebookShareDialog::cleanup() {
    orvane::VMiniGameFacebookShareDialog::cleanup();
    ++uses_;
    removePicture();
}

void VMiniGameFacebookShareDialog::removePicture() {
    if (!icon)
        return;
    removeChild(icon.get(), true);
    // Forgetting the icon makes a second call do nothing.
    icon = nullptr;
}

} // namespace orvane::community
