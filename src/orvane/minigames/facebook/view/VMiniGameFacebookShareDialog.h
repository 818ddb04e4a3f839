// The share dialog: its title, a picture, its message, and the share button beside the microblog
// button in the button row, both taking their clicks in the secure-click mode. One instance is kept
// and reused: its cleanup drops the picture and every listener, and a picture still loading from
// the last use is then not shown.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookShareDialog.h"

#include <cstdint>
#include <memory>

namespace orvane::community {

class VMiniGameFacebookShareDialog : public orvane::VMiniGameFacebookShareDialog {
public:
    // The share button's part of the inner width; the microblog button takes the rest.
    static constexpr double SHARE_WIDTH = 0.7;

    void addShare(const std::shared_ptr<Button>& button) override;
    void addTweet(const std::shared_ptr<Button>& button) override;
    // Shows the texture when the promise gives one; a failure leaves the dialog without picture.
    void addImageLoader(const Promise<std::shared_ptr<rt::Texture>>& loader) override;
    void addImageTexture(const std::shared_ptr<rt::Texture>& texture) override;
    void resize(double width, double height) override;
    void cleanup() override;

private:
    void removePicture();

    // Counts the cleanups, so a loader of an earlier use shows nothing.
    std::uint64_t uses_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace orvane::community
