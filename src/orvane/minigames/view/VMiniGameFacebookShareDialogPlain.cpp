/*
 * Wires the two buttons to the actions of the current showing and lays them out along the bottom,
 * under the message at the top.
 */
#include "orvane/minigames/view/VMiniGameFacebookShareDialogPlain.h"

#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include <cmath>

namespace orvane {

void VMiniGameFacebookShareDialogPlain::addShare(const std::shared_ptr<Button>& button) {
    share = button;
    // The action is looked up at the click, so setupShare may run before or after this and may
    // replace it; with none set, an empty promise is returned.
    share->click = [this]() -> Promise<void> { return shareFn ? shareFn() : Promise<void>{}; };
    addChild(share);
}

void VMiniGameFacebookShareDialogPlain::addTweet(const std::shared_ptr<Button>& button) {
    tweet = button;
    tweet->click = [this]() -> Promise<void> { return tweetFn ? tweetFn() : Promise<void>{}; };
    addChild(tweet);
}

void VMiniGameFacebookShareDialogPlain::resize(double width, double height) {
    VMiniGameFacebookShareDialog::resize(width, height);
    constexpr double gap = 10;
    if (message) {
        // Centred on its pivot.
        message->setX(innerL() + Spacing::integerHalf(innerW()));
        message->setY(innerT() + Spacing::integerHalf(message->height()));
    }
    // With an inner width of 300, share takes 210 and the other button starts 220 in and gets the
    // remaining 80.
    const double shareW = share ? std::round(innerW() * 0.7) : 0;
    if (share) {
        share->setW(shareW);
        share->setPosition(innerL(), innerB() - share->h());
    }
    if (tweet) {
        // Without a share button this one spans the whole inner width.
        const double x = innerL() + (share ? shareW + gap : 0);
        tweet->setW(innerR() - x);
        tweet->setPosition(x, innerB() - tweet->h());
    }
}

} // namespace orvane
