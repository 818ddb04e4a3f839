/*
 * Builds two picture-and-name blocks, a message and two buttons in init, then fills them with the
 * players' data in setup. Resize puts the blocks in opposite corners of the inner area. The
 * buttons look up their functions when clicked, so setup can supply or replace them after init has
 * made the buttons.
 */
#include "match3/view/levels/VLevelBeatFriendDialog.h"

#include "match3/controller/app/CMain.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/minigames/view/VMiniGameFacebookPicture.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"

#include <stdexcept>

namespace match3 {

namespace {

constexpr double kMessageW = 300;
constexpr double kMessageH = 50;

} // namespace

VLevelBeatFriendDialog::VLevelBeatFriendDialog() {
    classNames.push_back("levels");
    classNames.push_back("levels.friendbeaten");
}

// Fills the three members passed by reference: the picture with the name below it, in one
// container. With a gap of 10 and a picture of 50 by 50, the picture sits at x 10 and the name is
// 70 wide at y 60; a name 20 high makes the block 70 by 80. Without a picture its size counts as 0
// and the name moves up.
void VLevelBeatFriendDialog::addBlock(std::shared_ptr<orvane::Container>& block,
                                      std::shared_ptr<orvane::VMiniGameFacebookPicture>& picture,
                                      std::shared_ptr<orvane::Text>& name) {
    auto* cmain = dynamic_cast<CMain*>(game);
    if (!cmain)
        throw std::logic_error("VLevelBeatFriendDialog: the dialog belongs to no match-3 app");
    const auto theme = Match3Theme::of(*cmain);
    const double gap = theme->gap;
    block = std::make_shared<orvane::Container>();
    picture = theme->createFacebookPicture();
    if (picture) {
        picture->setX(gap);
        block->addChild(picture);
    }
    const double pictureW = picture ? picture->width() : 0;
    const double pictureH = picture ? picture->height() : 0;
    name = theme->createText();
    name->setWidth(pictureW + 2 * gap);
    name->setY(pictureH + gap);
    block->addChild(name);
    block->resize(name->width(), pictureH + gap + name->height());
    addChild(block);
}

void VLevelBeatFriendDialog::init() {
    orvane::VMiniGameFacebookShareDialog::init();
    addBlock(vme, vmePicture, vmeName);
    addBlock(vfriend, vfriendPicture, vfriendName);
    // Needs no check of its own, as addBlock has already thrown if the dialog has no match-3 app.
    auto* cmain = dynamic_cast<CMain*>(game);
    const auto theme = Match3Theme::of(*cmain);
    auto text = theme->createText();
    text->setWidth(kMessageW);
    text->setHeight(kMessageH);
    addMessage(text);
    addShare(theme->createButtonMain(cmain->lang.t("lib.fb.share")));
    addTweet(theme->createButtonMain(cmain->lang.t("lib.fb.tweet")));
}

void VLevelBeatFriendDialog::addShare(const std::shared_ptr<orvane::Button>& button) {
    share = button;
    // Without a function the click resolves at once, so the button can be pressed before setup has
    // run.
    share->click = [this] { return shareFn ? shareFn() : orvane::Promise<void>::resolvedWith(); };
    addButton(share);
}

void VLevelBeatFriendDialog::addTweet(const std::shared_ptr<orvane::Button>& button) {
    tweet = button;
    // Looked up at click time like the share function, with the same resolved promise when there
    // is none.
    tweet->click = [this] { return tweetFn ? tweetFn() : orvane::Promise<void>::resolvedWith(); };
    addButton(tweet);
}

void VLevelBeatFriendDialog::setup(const Data& data) {
    level = data.level;
    me = data.me;
    friend_ = data.friend_;
    shareFn = data.shareFn;
    tweetFn = data.tweetFn;
    // The pictures are missing when the theme makes none, so each part is filled only if it
    // exists.
    if (vmePicture)
        vmePicture->setFriend(me);
    if (vfriendPicture)
        vfriendPicture->setFriend(friend_);
    if (vmeName)
        vmeName->setText(me.firstName());
    if (vfriendName)
        vfriendName->setText(friend_.firstName());
    auto* cmain = dynamic_cast<CMain*>(game);
    // Unlike init this does not throw: the players' data is already in place, and only the
    // translated title and message are left out.
    if (!cmain)
        return;
    if (title)
        title->setText(cmain->lang.t("lib.fb.beat.title", orvane::Value{{"name", friend_.firstName()}}));
    if (message)
        message->setText(cmain->lang.t("lib.fb.beat.text"));
}

void VLevelBeatFriendDialog::resize(double width, double height) {
    orvane::VMiniGameFacebookShareDialog::resize(width, height);
    // The block's own width is taken off so that its right edge meets the inner edge: 400 less 70
    // puts it at x 330. The friend's block does the same with its height at the bottom.
    if (vme)
        vme->setPosition(innerR() - vme->w(), innerT());
    if (vfriend)
        vfriend->setPosition(innerL(), innerB() - vfriend->h());
}

// Plays no animation; the promise is already resolved with true.
orvane::Promise<bool> VLevelBeatFriendDialog::playBeaten() {
    return orvane::Promise<bool>::resolvedWith(true);
}

} // namespace match3
