// The share dialog without behaviour of its own: the message at the top of the inner rectangle,
// the share button on 70% of its width at the bottom and the microblog button on the rest; each
// button runs its function when one is set.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookShareDialog.h"

namespace orvane {

class VMiniGameFacebookShareDialogPlain : public VMiniGameFacebookShareDialog {
public:
    void addShare(const std::shared_ptr<Button>& button) override;
    void addTweet(const std::shared_ptr<Button>& button) override;
    void resize(double width, double height) override;
};

} // namespace orvane
