// The social network's dialogs with the base theme in English on the manual clock: the friend
// picker's send label, search and select-all, the requests dialog's rows that may not be accepted,
// and the profile picture's loads.
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/community/MiniGameCommunityViews.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookFriendItemRenderer.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookFriendsDialog.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookPicture.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookRequestItemRenderer.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookRequestsDialog.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookShareDialog.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPI.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/containers/InfiniteTiledList.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputTextField.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/renderers/TextFieldRenderer.h"
#include "runtime/display/BitmapData.h"
#include "runtime/native/NativeTextInput.h"
#include "shellui/support/ShellUiTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using orvane::FacebookFriend;
using orvane::Value;
namespace community = orvane::community;

// The social network's pictures, answered by the test one load at a time.
class PictureFacebook : public orvane::FacebookAPI {
public:
    // Records a new pending load under the id and hands back its promise, so the list's length is
    // how often that id was asked for and a test settles a load by its index. The last two
    // arguments are not looked at.
    orvane::Promise<orvane::Asset> loadPicture(const std::string& id, const std::optional<std::string>&, int) override {
        loads[id].emplace_back();
        return loads[id].back().promise();
    }
    // A 4 by 4 image with four bytes a pixel: 64 bytes start at 255, then the first byte of every
    // four becomes the red value, so bitmap(20) has pixels of 20, 255, 255, 255.
    static orvane::Asset bitmap(std::uint8_t red) {
        auto data = std::make_shared<rt::BitmapData>();
        data->width = data->height = 4;
        data->rgba.assign(4 * 4 * 4, 255);
        for (std::size_t i = 0; i < data->rgba.size(); i += 4)
            data->rgba[i] = red;
        return orvane::Asset::ofBitmap(data);
    }

    // Reading an id that was never loaded adds an empty list for it, so size() gives 0, but taking
    // [0] from it is undefined. Check the size first where a load may not have started.
    std::map<std::string, std::vector<orvane::Deferred<orvane::Asset>>> loads;
};

// Index i carries uid i + 1. Three names contain "ann" when case is ignored, one of them inside a
// word (Dianne), and one contains "bell". The search tests rest on these names and on their order.
std::vector<FacebookFriend> tenFriends() {
    const char* names[] = {"Ann Lee",  "Bob Stone", "Anna Bell", "Carl Ray",  "Dianne Fox",
                           "Eve Moss", "Finn Hale", "Gus Ward",  "Hana Cole", "Ivan Wolf"};
    std::vector<FacebookFriend> friends;
    for (int i = 0; i < 10; ++i)
        friends.push_back(FacebookFriend(Value{{"uid", std::to_string(i + 1)}, {"name", names[i]}}));
    return friends;
}

std::vector<std::string> namesOf(const std::vector<FacebookFriend>& friends) {
    std::vector<std::string> names;
    for (const auto& f : friends)
        names.push_back(f.name);
    return names;
}

class SocialDialogsTest : public shellui_testing::ShellUiTest {
protected:
    SocialDialogsTest() {
        orvane::MiniGameCommunityViews::install();
        // The same object is kept under its own type and given to the external API, so a test can
        // settle through loads what the picture view asked for.
        facebook = std::make_shared<PictureFacebook>();
        uiGame->external()->setFacebook(facebook);
    }
    // Runs before the base fixture is torn down, so the dialogs go while the UI is still there.
    // Only the last picker is held here; a test that opens a second one disposes the first itself.
    ~SocialDialogsTest() override {
        if (picker)
            picker->dispose();
        if (requests)
            requests->dispose();
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The callback appends
    // to sent, so the length of sent is the number of times the button handed friends over.
    void openPicker(std::vector<FacebookFriend> friends) {
        picker =
            std::dynamic_pointer_cast<community::VMiniGameFacebookFriendsDialog>(theme().createFacebookFriendsDialog());
        ASSERT_TRUE(picker);
        ui->root()->layerViews->addChild(picker);
        picker->setupFriends(
            {std::move(friends), [this](const std::vector<FacebookFriend>& chosen) { sent.push_back(chosen); }});
        advance(kFrameMs);
    }
    std::string sendLabel() const { return picker->submit->textLabel().value_or(""); }
    // shown() holds indices into items, which keeps the whole friend list whatever the search
    // hides, so the names come out in the order they are displayed.
    std::vector<std::string> shownNames() const {
        std::vector<std::string> names;
        for (const std::size_t i : picker->shown())
            names.push_back(picker->items[i].name);
        return names;
    }
    // The index is a position among the shown friends, not in items: after a search for "ANN" tile
    // 2 is Dianne Fox, whose index in items is 4.
    void tapTile(std::int32_t shownIndex) {
        const auto tile = picker->list->getItemRenderer(shownIndex);
        ASSERT_TRUE(tile);
        tap(*tile);
        advance(600);
    }
    void tapAndWait(const rt::DisplayObject& object) {
        tap(object);
        advance(600);
    }
    rt::NativeTextInput& editor() { return *picker->input->inputText()->textFieldRenderer().instance; }
    // Goes through the native field instead of setText, so the text is added to what is already
    // there: "a", "n", "n" in three calls leaves "ann".
    void type(const std::string& text) {
        editor().assignFocus();
        editor().textInput(text);
    }

    std::shared_ptr<PictureFacebook> facebook;
    std::shared_ptr<community::VMiniGameFacebookFriendsDialog> picker;
    std::shared_ptr<community::VMiniGameFacebookRequestsDialog> requests;
    // One entry for each press that sent something, holding the friends chosen at that moment.
    std::vector<std::vector<FacebookFriend>> sent;
};

TEST_F(SocialDialogsTest, TheSendLabelCountsTheChosenUnlessAllAreAndTheButtonNeedsOne) {
    const std::string send = uiGame->lang.t("lib.fb.requests.send");
    ASSERT_EQ(send, "Send");

    openPicker(tenFriends());
    EXPECT_EQ(sendLabel(), send);
    EXPECT_TRUE(picker->submit->enabled());
    EXPECT_TRUE(picker->toggle->selected());

    // Everyone is chosen at the start, which shows no number. Taking Bob off leaves 10 - 1 = 9,
    // and from then on the label counts.
    tapTile(1);
    EXPECT_EQ(sendLabel(), send + " (9)");
    EXPECT_TRUE(picker->submit->enabled());
    EXPECT_FALSE(picker->items[1].selected);

    // With nine of ten chosen, this tap drops the nine instead of adding the missing one. Zero is
    // not "all", so it is counted in the label, and the button is disabled.
    tapAndWait(*picker->toggle);
    EXPECT_FALSE(picker->toggle->selected());
    EXPECT_EQ(sendLabel(), send + " (0)");
    EXPECT_FALSE(picker->submit->enabled());

    picker->dispose();
    // With no friends, none chosen is also all chosen, so the label has no number, yet the button
    // still needs at least one friend.
    openPicker({});
    EXPECT_EQ(sendLabel(), send);
    EXPECT_FALSE(picker->submit->enabled());
}

TEST_F(SocialDialogsTest, AFriendTheSearchHidesStaysChosenAndIsSentClearingShowsEveryChoiceAgain) {
    openPicker(tenFriends());
    tapTile(1); // Bob Stone
    // Setting the text is followed by the change signal sent by hand, and the filter runs only
    // after its wait of 200 ms. The capitals show that case is ignored.
    picker->input->setText("ANN");
    picker->input->signalChange().dispatch();
    advance(200);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Ann Lee", "Anna Bell", "Dianne Fox"}));
    // Selected indices are positions in the filtered list: all three shown friends are chosen, so
    // 0, 1, 2 and not 0, 2, 4.
    EXPECT_EQ(picker->list->selectedIndices(), (std::vector<std::uint32_t>{0, 1, 2}));
    // The hidden ones still count.
    EXPECT_EQ(sendLabel(), "Send (9)");

    // Position 2 of the filtered list. The nine chosen become eight, of whom only Ann Lee and Anna
    // Bell are in view.
    tapTile(2); // Dianne Fox
    EXPECT_EQ(sendLabel(), "Send (8)");
    tapAndWait(*picker->submit);
    ASSERT_EQ(sent.size(), 1u);
    // The friends are sent in the order of the full list, hidden ones included, with only Bob and
    // Dianne left out.
    EXPECT_EQ(namesOf(sent[0]), (std::vector<std::string>{"Ann Lee", "Anna Bell", "Carl Ray", "Eve Moss", "Finn Hale",
                                                          "Gus Ward", "Hana Cole", "Ivan Wolf"}));

    // The field's clear button.
    picker->input->clear();
    advance(200);
    EXPECT_EQ(picker->shown().size(), 10u);
    // Positions are those of the full list again: 1 (Bob) and 4 (Dianne) are missing, one unticked
    // before the search and one during it.
    EXPECT_EQ(picker->list->selectedIndices(), (std::vector<std::uint32_t>{0, 2, 3, 5, 6, 7, 8, 9}));
    // Position 1 showed Anna Bell, ticked, while the search was on. The tile itself is checked
    // because a right selection list would not reveal a tile still drawing the earlier friend or
    // tick.
    const auto bob =
        std::dynamic_pointer_cast<community::VMiniGameFacebookFriendItemRenderer>(picker->list->getItemRenderer(1));
    ASSERT_TRUE(bob && bob->friendShown);
    EXPECT_EQ(bob->friendShown->name, "Bob Stone");
    EXPECT_FALSE(bob->check->selected());
    EXPECT_EQ(bob->username->text(), "Bob Stone");
}

TEST_F(SocialDialogsTest, QuickTypingFiltersOnceTwoTenthsOfASecondAfterTheLastKey) {
    openPicker(tenFriends());
    int filterings = 0;
    // The list's change signal may fire for other reasons, so a filtering is counted only when the
    // list holds a different items object than at the last signal.
    const Value* shownList = picker->list->items().get();
    picker->list->signalChange.add([&] {
        if (picker->list->items().get() != shownList)
            ++filterings;
        shownList = picker->list->items().get();
    });
    // The keys come 150 ms apart, less than the 200 ms wait, so each one restarts it. After the
    // loop 150 ms have passed since the last key: 49 more makes 199 and nothing happens, 1 more
    // makes 200 and the list is filtered.
    for (const char* key : {"a", "n", "n"}) {
        type(key);
        advance(150);
    }
    EXPECT_EQ(picker->input->text(), "ann");
    advance(49);
    EXPECT_EQ(filterings, 0);
    EXPECT_EQ(picker->shown().size(), 10u);
    advance(1);
    EXPECT_EQ(filterings, 1);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"Ann Lee", "Anna Bell", "Dianne Fox"}));
    // A further second would bring out a timer left over from the first two keys.
    advance(1000);
    EXPECT_EQ(filterings, 1);
}

TEST_F(SocialDialogsTest, SelectAllOffAndOnAgainChoosesTheFriendsTheSearchHides) {
    openPicker(tenFriends());
    // Unticks Ann Lee and Carl Ray, both of whom the search for "bell" then hides.
    tapTile(0);
    tapTile(3);
    picker->input->setText("bell");
    picker->input->signalChange().dispatch();
    advance(200);
    ASSERT_EQ(shownNames(), (std::vector<std::string>{"Anna Bell"}));

    // Only one row is in view, but switching off clears the hidden choices too, hence 0. Switching
    // on again chooses all ten, including the two unticked by hand, so the label loses its number.
    tapAndWait(*picker->toggle);
    EXPECT_EQ(sendLabel(), "Send (0)");
    EXPECT_TRUE(picker->list->selectedIndices().empty());
    tapAndWait(*picker->toggle);
    EXPECT_EQ(sendLabel(), "Send");
    EXPECT_EQ(picker->list->selectedIndices(), (std::vector<std::uint32_t>{0}));
    tapAndWait(*picker->submit);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 10u);
}

TEST_F(SocialDialogsTest, ARequestThatMayNotBeAcceptedIsNeverTickedNorHandedOver) {
    requests =
        std::dynamic_pointer_cast<community::VMiniGameFacebookRequestsDialog>(theme().createFacebookRequestsDialog());
    ASSERT_TRUE(requests);
    ui->root()->layerViews->addChild(requests);
    std::vector<Value> accepted;
    // The three rows cover "enabled" absent, false and true; only false bars a request. The third
    // name carries a placeholder and a tag to show that neither is interpreted.
    requests->setupRequests({Value::parse(R"([
        {"id": "r1", "data": "send_lives", "from": {"id": "11", "name": "Ann Lee"}},
        {"id": "r2", "data": "send_lives", "from": {"id": "12", "name": "Bob"}, "enabled": false},
        {"id": "r3", "data": "ask_lives", "from": {"id": "13", "name": "Carl {name} <b>"}, "enabled": true}])"),
                             [&](const Value& chosen) { accepted.push_back(chosen); }});
    advance(kFrameMs);
    EXPECT_EQ(requests->list->selectedIndices(), (std::vector<std::uint32_t>{0, 2}));
    // Looks the renderer up at every call, so a check reads the row that stands at that position
    // now and not one kept from before a tap.
    const auto row = [&](std::int32_t i) {
        return std::dynamic_pointer_cast<community::VMiniGameFacebookRequestItemRenderer>(
            requests->list->getItemRenderer(i));
    };
    ASSERT_TRUE(row(0) && row(1) && row(2));
    EXPECT_TRUE(row(0)->enabled());
    EXPECT_TRUE(row(0)->check->selected());
    EXPECT_FALSE(row(1)->enabled());
    EXPECT_FALSE(row(1)->check->enabled());
    EXPECT_FALSE(row(1)->check->selected());
    // The wording follows the request's "data": "send_lives" reads as a gift, "ask_lives" as a
    // plea.
    EXPECT_EQ(row(0)->message->text(), "Ann Lee sent you a life");
    // A name is shown as it is, never read as a placeholder or markup.
    EXPECT_EQ(row(2)->message->text(), "Carl {name} <b> asks you for a life");

    tapAndWait(*row(1));
    EXPECT_EQ(requests->list->selectedIndices(), (std::vector<std::uint32_t>{0, 2}));
    EXPECT_FALSE(row(1)->check->selected());
    // Off clears both ticks, and on again ticks 0 and 2 but still passes over the barred row.
    tapAndWait(*requests->toggle);
    EXPECT_TRUE(requests->list->selectedIndices().empty());
    tapAndWait(*requests->toggle);
    EXPECT_EQ(requests->list->selectedIndices(), (std::vector<std::uint32_t>{0, 2}));

    // Ticked again later, it comes after the others.
    tapAndWait(*row(0));
    // The hand-over follows the order of ticking. It was r1, r3; taking r1 off leaves r3, the tap
    // on the barred row does nothing, and ticking r1 again puts it last, giving r3, r1.
    tapAndWait(*row(1));
    tapAndWait(*row(0));
    tapAndWait(*requests->submit);
    ASSERT_EQ(accepted.size(), 1u);
    ASSERT_EQ(accepted[0].size(), 2u);
    EXPECT_EQ(accepted[0][0]["id"], "r3");
    EXPECT_EQ(accepted[0][1]["id"], "r1");

    // With nothing chosen the accept button still hands over, an empty list.
    tapAndWait(*requests->toggle);
    // Unlike the friend picker's send button, this one stays enabled with nothing ticked.
    EXPECT_TRUE(requests->submit->enabled());
    tapAndWait(*requests->submit);
    ASSERT_EQ(accepted.size(), 2u);
    EXPECT_TRUE(accepted[1].empty());
}

TEST_F(SocialDialogsTest, APictureLoadsOncePerFriendShowsOnlyTheLatestFriendAndFallsBackOnAFailure) {
    auto picture = std::dynamic_pointer_cast<community::VMiniGameFacebookPicture>(theme().createFacebookPicture());
    ASSERT_TRUE(picture);
    const auto defaultTexture = picture->defaultTexture;
    ui->root()->layerViews->addChild(picture);
    FacebookFriend ann(Value{{"uid", "1"}, {"name", "Ann"}});
    FacebookFriend bob(Value{{"uid", "2"}, {"name", "Bob"}});
    FacebookFriend carl(Value{{"uid", "3"}, {"name", "Carl"}});

    // A load belongs to the uid: the same friend with another name does not start a second one.
    picture->setFriend(ann);
    FacebookFriend annAgain = ann;
    annAgain.name = "Ann Lee";
    picture->setFriend(annAgain);
    advance(kFrameMs);
    EXPECT_EQ(facebook->loads["1"].size(), 1u);

    // Ann's picture arrives once Bob is shown: it is not used.
    picture->setFriend(bob);
    facebook->loads["1"][0].resolve(PictureFacebook::bitmap(200));
    advance(kFrameMs);
    EXPECT_EQ(picture->texture(), defaultTexture);
    EXPECT_FALSE(picture->claimed());
    ASSERT_EQ(facebook->loads["2"].size(), 1u);
    facebook->loads["2"][0].resolve(PictureFacebook::bitmap(20));
    advance(kFrameMs);
    ASSERT_TRUE(picture->claimed());
    EXPECT_EQ(picture->texture(), picture->claimed());
    // The loaded bitmap is 4 pixels wide, so 50 shows that the view keeps its own size instead of
    // taking the image's.
    EXPECT_EQ(picture->width(), 50);

    // Bob's picture is on show when Carl's load fails. The view must go back to the default
    // texture and hold no claim, not leave Bob's face on Carl.
    picture->setFriend(carl);
    facebook->loads["3"][0].reject(std::string("facebook.pictureFailed"));
    advance(kFrameMs);
    EXPECT_EQ(picture->texture(), defaultTexture);
    EXPECT_FALSE(picture->claimed());
    // Only Carl's failure is logged; Ann's late answer was dropped without counting as one.
    EXPECT_EQ(logCount("load failed:"), 1u);

    // Bob's picture was let go with the last claim on it: showing him again loads it again.
    picture->setFriend(bob);
    advance(kFrameMs);
    EXPECT_EQ(facebook->loads["2"].size(), 2u);
    picture->dispose();
}

TEST_F(SocialDialogsTest, TheShareDialogSplitsItsRowAndShowsOnlyThePictureOfItsCurrentUse) {
    auto dialog =
        std::dynamic_pointer_cast<community::VMiniGameFacebookShareDialog>(theme().createFacebookShareDialog());
    ASSERT_TRUE(dialog);
    // The share button takes 70% of the inner width rounded down and the other button the rest
    // after the gap, so no pixel is lost: with 301, share is 210 and the other 91 less the gap.
    EXPECT_EQ(dialog->share->w(), std::floor(dialog->innerW() * 0.7));
    EXPECT_EQ(dialog->tweet->x(), dialog->share->x() + dialog->share->w() + theme().gap);
    EXPECT_EQ(dialog->tweet->x() + dialog->tweet->w(), dialog->innerW());

    int shares = 0;
    dialog->setupShare({[&] {
                            ++shares;
                            return orvane::Promise<void>{};
                        },
                        nullptr});
    dialog->share->click();
    EXPECT_EQ(shares, 1);

    // One load fails, one outlives the use it was added for, and one belongs to the present use.
    orvane::Deferred<std::shared_ptr<rt::Texture>> failing, late, current;
    // A failed load leaves the dialog without an icon and does not keep a later loader from being
    // added.
    dialog->addImageLoader(failing.promise());
    failing.reject(std::string("notFound"));
    dialog->addImageLoader(late.promise());
    advance(kFrameMs);
    EXPECT_FALSE(dialog->icon);

    // Used again: the picture of the last use no longer comes.
    dialog->cleanup();
    dialog->addImageLoader(current.promise());
    // Resolved with another texture than the current loader's, and while that one is still
    // pending, so an icon appearing now could only come from the earlier use.
    late.resolve(theme().textureEmpty);
    advance(kFrameMs);
    EXPECT_FALSE(dialog->icon);
    current.resolve(theme().facebookDefaultPictureTexture);
    advance(kFrameMs);
    ASSERT_TRUE(dialog->icon);
    EXPECT_EQ(dialog->icon->texture(), theme().facebookDefaultPictureTexture);
    EXPECT_EQ(dialog->icon->x(), dialog->innerL() + orvane::Spacing::integerHalf(dialog->innerW()));

    // Cleaning up takes away an icon already shown as well, so the next use starts without one.
    dialog->cleanup();
    EXPECT_FALSE(dialog->icon);
    dialog->dispose();
}

} // namespace
