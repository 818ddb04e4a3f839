// The level preview over the content's episodes: its booster row by level index, its objectives
// rebuilt for each level, Play or Retry, closing, the levels not published yet, the lives gate at
// Play, the rating prompt after a win from the configured level on, and the friend-beaten dialog
// with its share and post through the social network.
#include "match3/viewcontroller/levels/VCLevels.h"

#include "app/support/MainScreenAppTest.h"
#include "common/PromiseOutcome.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelNext.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Player.h"
#include "match3/view/levels/VLevelBeatFriendDialog.h"
#include "match3/view/levels/VLevelPreviewBoosters.h"
#include "match3/view/levels/VLevelPreviewDialog.h"
#include "match3/view/player/VBooster.h"
#include "match3/view/player/VLivesDialog.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/NullMiniGameFacebook.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using match3::Level;
using match3::LevelNext;
using match3::LevelResult;
using match3::VLevelPreviewDialog;
using testing_support::watch;
using Flow = testing_support::Outcome<std::shared_ptr<LevelNext>>;

// Drives the controller's level flows and reads the kept preview dialog back as plain strings. A
// test calls preview(), which starts a flow and runs the loop until the dialog is up, then
// inspects it with row() and objectivesShown(); the flow handed back through the out parameter
// tells how that showing ended.
class VCLevelsTest : public main_testing::MainScreenAppTest {
protected:
    // The preview of the level, once on screen (its document comes from the stand-in).
    std::shared_ptr<VLevelPreviewDialog> preview(const std::shared_ptr<Level>& shown, std::shared_ptr<Flow>& flow,
                                                 const std::shared_ptr<LevelResult>& result = nullptr) {
        // A given result selects showLevelDialog, the way to a preview after a played level;
        // without one the plain showLevel runs. The flow is watched before the loop moves, so an
        // early end is caught too.
        flow = watch(result ? vclevels().showLevelDialog(shown, result) : vclevels().showLevel(shown));
        // The dialog is reused between showings, so finding one on top is not enough: it must
        // already hold this very level and have a parent. A settled flow also ends the wait, since
        // no dialog may come then; the return value can therefore be null, and callers assert it
        // first.
        runUntil([this, &flow, &shown] {
            const auto dialog = top<VLevelPreviewDialog>();
            return (dialog && dialog->level == shown && dialog->parent()) || flow->settled();
        });
        playOut();
        return top<VLevelPreviewDialog>();
    }
    // The booster row as its types, "+" after a type at 0; "hidden" when not shown.
    std::string row(const VLevelPreviewDialog& dialog) {
        if (!dialog.vboosters->visible())
            return "hidden";
        std::string out;
        // The separator depends on whether anything was written yet, so two empty boosters give
        // "bomb+, duo+" with no leading comma. A button without a label counts as one in stock and
        // gets no "+".
        for (const auto& button : dialog.vboosters->vboosters)
            out += (out.empty() ? "" : ", ") + button->booster->type +
                   (button->label() && button->label()->text() == "+" ? "+" : "");
        return out;
    }
    // The ids of the objectives views the dialog holds.
    std::vector<std::string> objectivesShown(const VLevelPreviewDialog& dialog) {
        // Children that are not NotedObjectives are skipped by the cast. A view left behind by an
        // earlier level would appear here as an additional id, which is what makes the list useful
        // on a reused dialog.
        std::vector<std::string> out;
        for (int i = 0; i < dialog.numChildren(); ++i)
            if (const auto shown = std::dynamic_pointer_cast<main_testing::NotedObjectives>(dialog.getChildAt(i)))
                out.push_back(shown->id);
        return out;
    }
    // Sets just the level and the type; a test that needs coins adds them afterwards. The level is
    // shared with the caller, so a write through the result's level changes that same Level
    // object.
    std::shared_ptr<LevelResult> result(const std::shared_ptr<Level>& of, std::string_view type) {
        auto made = std::make_shared<LevelResult>();
        made->level = of;
        made->type = std::string(type);
        return made;
    }
};

TEST_F(VCLevelsTest, TheBoosterRowFollowsTheLevelIndex) {
    start();
    struct Case {
        unsigned index;
        const char* row;
    };
    // 7 and 8 lie on either side of the index where the row first appears; 18 and 28 each add one
    // more type. The "+" signs mean that nothing is in stock yet.
    for (const Case& c :
         {Case{7, "hidden"}, Case{8, "bomb+"}, Case{18, "bomb+, duo+"}, Case{28, "bomb+, duo+, flies+"}}) {
        SCOPED_TRACE(c.index);
        std::shared_ptr<Flow> flow;
        const auto dialog = preview(levelAt(c.index), flow);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(row(*dialog), c.row);
        EXPECT_EQ(dialog->title->text(), text("lib.general.level") + " " + levelAt(c.index)->id);
        // Closing ends this round's flow with the reason "cancelled" and frees the reused dialog
        // for the next index.
        dialog->closeByUser();
        playOut();
        ASSERT_TRUE(flow->reason);
        EXPECT_EQ(flow->reason->toString(), "cancelled");
    }
    // A booster in stock shows its count.
    booster("bomb")->setQuantity(2);
    std::shared_ptr<Flow> flow;
    const auto dialog = preview(levelAt(8), flow);
    ASSERT_TRUE(dialog);
    // The missing "+" shows that the label changed with the stock; the number on it is not
    // compared.
    EXPECT_EQ(row(*dialog), "bomb");
}

TEST_F(VCLevelsTest, APreviewShowsOnlyItsOwnLevelsObjectivesAndRetryAfterAFailure) {
    start();
    std::shared_ptr<Flow> first, second, retry;
    auto dialog = preview(levelAt(1), first);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->play->textLabel(), text("lib.general.play"));
    dialog->closeByUser();
    playOut();

    dialog = preview(levelAt(2), second);
    ASSERT_TRUE(dialog);
    // story.objectives collects ids over the whole test, so it holds both levels, while the dialog
    // itself must hold just "2": the view for level 1 was taken off when level 2 was shown.
    EXPECT_EQ(story.objectives, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(objectivesShown(*dialog), std::vector<std::string>{"2"});
    EXPECT_EQ(dialog->vobjectives->y(), VLevelPreviewDialog::OBJECTIVES_Y);
    dialog->closeByUser();
    playOut();

    // Same level as before, now with a failure result, so the different button label can come from
    // the result alone.
    dialog = preview(levelAt(2), retry, result(levelAt(2), LevelResult::TYPE_FAILURE));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->play->textLabel(), text("lib.general.retry"));
    // With start position 0, rfind can match at the very beginning only: it gives 0 for a text
    // starting with "!{" and npos otherwise. The equality above would hold for whatever text both
    // sides share, so this rules out one that begins with that mark.
    EXPECT_NE(text("lib.general.retry").rfind("!{", 0), 0u);
}

// The preview is one dialog kept between showings: each showing hears its close once, and a showing
// that did not end by a close (the player went on to play) leaves no listener for a later close.
TEST_F(VCLevelsTest, TheKeptPreviewHearsACloseOnlyForItsLatestShowing) {
    start();
    std::shared_ptr<Flow> first, second;
    const auto dialog = preview(levelAt(1), first);
    ASSERT_TRUE(dialog);
    // Taken while the first showing is open, so the baseline includes that showing's own close
    // listener. Comparing against it avoids relying on how many other listeners the dialog has.
    const std::size_t listening = dialog->signalClosed.numListeners();
    // The second showing starts without closing the first, as when the player went on to play.
    const auto again = preview(levelAt(2), second);
    ASSERT_EQ(again, dialog);
    // An equal count means one listener went as another came; had the first stayed, this would be
    // listening + 1.
    EXPECT_EQ(dialog->signalClosed.numListeners(), listening);
    dialog->closeByUser();
    playOut();
    ASSERT_TRUE(second->reason);
    EXPECT_EQ(second->reason->toString(), "cancelled");
    // After the close the latest showing's listener is gone as well, leaving one fewer than during
    // a showing.
    EXPECT_EQ(dialog->signalClosed.numListeners(), listening - 1);
}

TEST_F(VCLevelsTest, TheLastPublishedLevelOpensTheNextOneAndALevelOfNoEpisodeAreNotReady) {
    start();
    // The sample publishes every level; the market's practice level, its fourth, is held back here.
    ASSERT_TRUE(level("12")->episode);
    level("12")->episode->published = 3;
    std::shared_ptr<Flow> flow;
    ASSERT_TRUE(preview(level("11"), flow));
    top<VLevelPreviewDialog>()->closeByUser();
    playOut();

    // Has an id but is never added to an episode, so there is no published count to look it up in.
    auto orphan = std::make_shared<Level>();
    orphan->id = "999";
    for (const auto& shown : {level("12"), orphan}) {
        SCOPED_TRACE(shown->id);
        // Calls showLevel directly because preview() waits for a preview dialog or a settled flow,
        // and here neither comes while the alert is open.
        auto refused = watch(vclevels().showLevel(shown));
        playOut();
        const auto alert = top<orvane::VMiniGameDialogAlert>();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->message->text(), text("levels.wip.text"));
        EXPECT_EQ(alert->title->text(), text("levels.wip.title"));
        // The refusal is held back until the player closes the alert; then the flow rejects with
        // "notReady", which callers can tell from the "cancelled" of a closed preview.
        EXPECT_FALSE(refused->settled());
        alert->closeByUser();
        playOut();
        ASSERT_TRUE(refused->reason);
        EXPECT_EQ(refused->reason->toString(), "notReady");
    }
}

TEST_F(VCLevelsTest, WithoutALifePlayOpensTheLivesDialogAndThePreviewStays) {
    start();
    app->player->setLives(0);
    std::shared_ptr<Flow> flow;
    const auto dialog = preview(levelAt(1), flow);
    ASSERT_TRUE(dialog);
    tap(*dialog->play);
    playOut();
    const auto lives = top<match3::VLivesDialog>();
    ASSERT_TRUE(lives);
    lives->closeByUser();
    playOut();
    // The same preview is on top again and its flow is still pending, so the player can press Play
    // once more after getting lives.
    EXPECT_EQ(top<VLevelPreviewDialog>(), dialog);
    EXPECT_FALSE(flow->settled());
    EXPECT_EQ(app->player->lives(), 0);
    // The refused Play leaves no action on the member, so there is nothing for a later save to
    // send.
    EXPECT_EQ(app->member->me()->actions.size(), 0u);
}

TEST_F(VCLevelsTest, WithoutTheBoardsObjectivesViewThePreviewStillOffersPlay) {
    // Cleared before start(), so that the preview is built with no maker to call.
    match3::Match3Theme::viewMakers().objectivesView = nullptr;
    start();
    std::shared_ptr<Flow> flow;
    const auto dialog = preview(levelAt(1), flow);
    ASSERT_TRUE(dialog);
    // The dialog still has an objectives object, just with no children, and the flow stays open
    // instead of failing.
    ASSERT_TRUE(dialog->vobjectives);
    EXPECT_EQ(dialog->vobjectives->numChildren(), 0);
    EXPECT_TRUE(dialog->play->visible());
    EXPECT_FALSE(flow->settled());
}

TEST_F(VCLevelsTest, TheRatingPromptFollowsAWinFromLevelTwentyOn) {
    start();
    struct Case {
        unsigned index;
        std::string_view type;
        int ratings;
    };
    // The first two rows each miss one condition: 19 is a win just below the starting level, 20 a
    // failure at it. The last two meet both, and the highscore row shows that this type counts as
    // a win too.
    for (const Case& c : {Case{19, LevelResult::TYPE_SUCCESS, 0}, Case{20, LevelResult::TYPE_FAILURE, 0},
                          Case{20, LevelResult::TYPE_SUCCESS, 1}, Case{28, LevelResult::TYPE_HIGHSCORE, 1}}) {
        SCOPED_TRACE(c.index);
        // The counter adds up across calls, so it is reset for each row.
        story.ratings = 0;
        const auto given = result(levelAt(c.index), c.type);
        auto ended = watch(vclevels().playLevelEnd(given));
        loop.flush();
        ASSERT_TRUE(ended->value);
        // Compares pointers: playLevelEnd passes on the very result it was given, prompt or not.
        EXPECT_EQ(*ended->value, given);
        EXPECT_EQ(story.ratings, c.ratings);
    }
}

TEST_F(VCLevelsTest, ASuccessWithoutCoinsEndsAtOnceAndOneWithCoinsFliesThemOff) {
    start();
    // No coins are set on this result, so flushing the loop is enough to end the flow, without
    // moving the clock.
    auto won = result(levelAt(3), LevelResult::TYPE_SUCCESS);
    auto flown = watch(vclevels().showLevelSuccess(won));
    loop.flush();
    EXPECT_TRUE(flown->value);

    const std::size_t images = imagesOnRoot();
    won->coins = 100;
    flown = watch(vclevels().showLevelSuccess(won));
    // Checked before the loop runs again, so the coin images must be added during the call itself.
    // After 3000 ms the count has to be back at the starting figure, which shows that they were
    // removed.
    EXPECT_GT(imagesOnRoot(), images);
    EXPECT_FALSE(flown->settled());
    advance(3000);
    EXPECT_TRUE(flown->value);
    EXPECT_EQ(imagesOnRoot(), images);
}

// The social network as the friend-beaten dialog reaches it: what it was asked to share or post.
class NotedSocialNetwork : public orvane::NullMiniGameFacebook {
public:
    using NullMiniGameFacebook::NullMiniGameFacebook;
    std::string publicUrl() const override { return "https://cdn.test/"; }
    std::string publicParams() const override { return "?v=3"; }
    // Records six entries per call, in argument order, with "-" for an absent recipient so that it
    // differs from an empty one. The last argument is ignored. The promise is already resolved, so
    // the dialog's flow needs no reply from outside.
    orvane::Promise<orvane::Value> share(const std::string& type, const std::string& title, const std::string& message,
                                         const std::string& url, const std::string& picture,
                                         const std::optional<std::string>& to,
                                         const std::optional<std::string>&) override {
        shares.push_back({type, title, message, url, picture, to.value_or("-")});
        return orvane::Promise<orvane::Value>::resolvedWith(orvane::Value::object());
    }
    // Puts "tweet" where share() puts the title and pads with two empty strings, so both kinds of
    // call have six entries and can be compared the same way.
    orvane::Promise<bool> tweet(const std::string& type, const std::string& message, const std::string& url) override {
        shares.push_back({type, "tweet", message, url, "", ""});
        return orvane::Promise<bool>::resolvedWith(true);
    }
    std::vector<std::vector<std::string>> shares;
};

// Adds a recording social network to the preview fixture, so tests can compare what the dialog
// sent.
class VCLevelsBeatFriendTest : public VCLevelsTest {
protected:
    // The assignment replaces a hook set by a base constructor rather than extending it. The
    // factory runs when the app builds its network, so network_ is null until then; the returned
    // shared pointer owns the object, and network_ merely observes it.
    VCLevelsBeatFriendTest() {
        adjustFactories = [this](match3::CMainFactories& factories) {
            factories.facebook = [this](match3::CMain& made) {
                auto network = std::make_shared<NotedSocialNetwork>(&made);
                network_ = network.get();
                return network;
            };
        };
    }
    // The dialog of a won level 3 (best score 4200) that names no friend, once on screen.
    std::shared_ptr<match3::VLevelBeatFriendDialog> beaten(std::shared_ptr<testing_support::Outcome<bool>>& outcome) {
        // Set before the dialog opens, as this is the address that shares and posts are expected
        // to carry.
        app->config["mainUrl"] = "https://game.test/";
        auto won = result(levelAt(3), LevelResult::TYPE_SUCCESS);
        // Written to the Level itself, not to the result. The message expected by the share test
        // contains this score, so the two must change together.
        won->level->score = 4200;
        outcome = watch(vclevels().showLevelBeatFriend(won));
        runUntil([this, &outcome] { return top<match3::VLevelBeatFriendDialog>() || outcome->settled(); });
        playOut();
        return top<match3::VLevelBeatFriendDialog>();
    }
    NotedSocialNetwork* network_ = nullptr;
};

TEST_F(VCLevelsBeatFriendTest, AResultThatNamesNoFriendShowsThePlaceholderAndClosingSharesNothing) {
    start();
    std::shared_ptr<testing_support::Outcome<bool>> outcome;
    const auto dialog = beaten(outcome);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->friend_.id, match3::VCLevels::PLACEHOLDER_FRIEND_ID);
    EXPECT_EQ(dialog->vfriendName->text(), match3::VCLevels::PLACEHOLDER_FRIEND_NAME);
    EXPECT_EQ(dialog->share->textLabel(), text("lib.fb.share"));
    EXPECT_EQ(dialog->tweet->textLabel(), text("lib.fb.tweet"));
    dialog->closeByUser();
    playOut();
    ASSERT_TRUE(outcome->value);
    // Closing here resolves with false instead of rejecting, unlike the level preview, whose close
    // gives the reason "cancelled".
    EXPECT_FALSE(*outcome->value);
    EXPECT_TRUE(network_->shares.empty());
}

TEST_F(VCLevelsBeatFriendTest, ShareAndPostGoThroughTheSocialNetworkAndHideTheDialog) {
    start();
    const std::string message =
        app->lang.t("lib.levels.friendBeaten.text", orvane::Value{{"level", levelAt(3)->id}, {"score", "4200"}});
    // The second pass opens the dialog again after the first has hidden it, so it also covers
    // showing it anew.
    for (const bool post : {false, true}) {
        SCOPED_TRACE(post ? "tweet" : "share");
        // Drops the previous pass's call, so the size check and front() below concern this pass
        // alone.
        network_->shares.clear();
        std::shared_ptr<testing_support::Outcome<bool>> outcome;
        const auto dialog = beaten(outcome);
        ASSERT_TRUE(dialog);
        tap(post ? *dialog->tweet : *dialog->share);
        playOut();
        ASSERT_TRUE(outcome->value);
        EXPECT_TRUE(*outcome->value);
        // Hidden, kept for the next use.
        EXPECT_FALSE(dialog->visible());
        ASSERT_EQ(network_->shares.size(), 1u);
        // A post carries neither title nor picture. For a share, the picture is publicUrl(), the
        // image path and publicParams() joined in that order, and the final "4" is the recipient
        // argument.
        const std::vector<std::string> expected =
            post ? std::vector<std::string>{"friend_beaten", "tweet", message, "https://game.test/", "", ""}
                 : std::vector<std::string>{"friend_beaten",
                                            app->lang.t("lib.levels.friendBeaten.title"),
                                            message,
                                            "https://game.test/",
                                            "https://cdn.test/facebook/share/friend_beaten.jpg?v=3",
                                            "4"};
        EXPECT_EQ(network_->shares.front(), expected);
    }
}

} // namespace
