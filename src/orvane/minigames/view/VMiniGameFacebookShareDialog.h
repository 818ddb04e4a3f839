// The share dialog: the message, a share button and the microblog button beside it. Declared here
// with its builders; the community library gives the theme its own through the view makers, and
// VMiniGameFacebookShareDialogPlain only holds the parts.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/promise/Promise.h"

#include <functional>
#include <memory>

namespace rt {
class Texture;
}

namespace orvane {

class VMiniGameFacebookShareDialog : public VMiniGameDialog {
public:
    VMiniGameFacebookShareDialog() {
        classNames.push_back("facebook");
        classNames.push_back("facebook.share");
    }

    virtual void addShare(const std::shared_ptr<Button>& button) = 0;
    virtual void addTweet(const std::shared_ptr<Button>& button) = 0;

    // The buttons' actions for one showing.
    struct Setup {
        std::function<Promise<void>()> shareFn;
        std::function<Promise<void>()> tweetFn;
    };
    virtual void setupShare(const Setup& setup) {
        shareFn = setup.shareFn;
        tweetFn = setup.tweetFn;
    }
    // The dialog's picture once the load gives it; the plain dialog shows none.
    virtual void addImageLoader(const Promise<std::shared_ptr<rt::Texture>>&) {}
    virtual void addImageTexture(const std::shared_ptr<rt::Texture>&) {}

    std::shared_ptr<Button> share;
    std::shared_ptr<Button> tweet;
    std::function<Promise<void>()> shareFn;
    std::function<Promise<void>()> tweetFn;
};

} // namespace orvane
