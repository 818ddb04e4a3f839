// The dialog that offers to share that a friend's score was beaten: both players' pictures and
// first names, a message, and the share and microblog buttons in the button row. No flow of this
// game shows it.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookShareDialog.h"
#include "orvane/multiplatform/facebook/FacebookFriend.h"

#include <memory>

namespace orvane {
class Container;
class Text;
class VMiniGameFacebookPicture;
} // namespace orvane

namespace match3 {

class Level;

class VLevelBeatFriendDialog : public orvane::VMiniGameFacebookShareDialog {
public:
    struct Data {
        std::shared_ptr<Level> level;
        orvane::FacebookFriend me;
        orvane::FacebookFriend friend_;
        std::function<orvane::Promise<void>()> shareFn;
        std::function<orvane::Promise<void>()> tweetFn;
    };

    VLevelBeatFriendDialog();

    std::shared_ptr<Level> level;
    orvane::FacebookFriend me;
    orvane::FacebookFriend friend_;
    std::shared_ptr<orvane::Container> vme;
    std::shared_ptr<orvane::Container> vfriend;
    std::shared_ptr<orvane::VMiniGameFacebookPicture> vmePicture;
    std::shared_ptr<orvane::VMiniGameFacebookPicture> vfriendPicture;
    std::shared_ptr<orvane::Text> vmeName;
    std::shared_ptr<orvane::Text> vfriendName;

    // The base's, then both blocks, the message and the theme's share and microblog buttons.
    void init() override;
    void addShare(const std::shared_ptr<orvane::Button>& button) override;
    void addTweet(const std::shared_ptr<orvane::Button>& button) override;
    using orvane::VMiniGameFacebookShareDialog::setup;
    virtual void setup(const Data& data);
    // My block in the inner area's top-right corner, the friend's in its bottom-left one.
    void resize(double width, double height) override;
    virtual orvane::Promise<bool> playBeaten();

private:
    void addBlock(std::shared_ptr<orvane::Container>& block, std::shared_ptr<orvane::VMiniGameFacebookPicture>& picture,
                  std::shared_ptr<orvane::Text>& name);
};

} // namespace match3
