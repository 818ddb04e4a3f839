// The main screen's views: the board view in place of the track, the HUD and the dialogue overlay
// and back, the overlay after the HUD has faded, and the characters popped in and replaced.
#include "match3/viewcontroller/VCMain.h"

#include "app/support/MainScreenAppTest.h"
#include "common/PromiseOutcome.h"
#include "match3/controller/app/seams/ICMainEditorModifier.h"
#include "match3/controller/app/seams/IVCStory.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/game/seams/NullVGame.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/view/ui/VUI.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::watch;

// A board view that notes its disposal.
class FakeGame : public orvane::Container, public match3::NullVGame {
public:
    // The counter is the test's own and is shared by several games, so it must outlive them all.
    explicit FakeGame(int& disposed) : disposed_(disposed) {}
    void dispose() override {
        ++disposed_;
        // The container's own disposal still has to run; the override only counts on top of it.
        orvane::Container::dispose();
    }

private:
    int& disposed_;
};

class VCMainTest : public main_testing::MainScreenAppTest {
protected:
    // Visibility in a fixed order: track, HUD, dialogue overlay.
    std::vector<bool> shown() {
        return {vcmain().vtrack.view()->visible(), hud().visible(), vcmain().vdialogue.view()->visible()};
    }
};

TEST_F(VCMainTest, TheGameViewReplacesTheTrackOnceAndLeavesWithItsDisposal) {
    start();
    EXPECT_EQ(story.calls, (std::vector<std::string>{"track setup", "dialogue setup"}));
    const auto& layer = ui().root()->layerViews;
    // The track, the HUD and the overlay; a game view makes it four.
    EXPECT_EQ(layer->numChildren(), 3);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));

    int disposed = 0;
    auto first = std::make_shared<FakeGame>(disposed);
    auto second = std::make_shared<FakeGame>(disposed);
    vcmain().showGame(first).done();
    EXPECT_EQ(layer->getChildAt(layer->numChildren() - 1), first);
    vcmain().showGame(second).done();
    // Showing the second game disposes the first exactly once. The layer then holds four children,
    // not five, so nothing of the first is left behind.
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(layer->numChildren(), 4);
    EXPECT_EQ(layer->getChildAt(3), second);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));

    auto back = watch(vcmain().hideGame());
    // The promise's result arrives through the loop, so it is read only after a flush.
    loop.flush();
    EXPECT_TRUE(back->value);
    EXPECT_EQ(disposed, 2);
    EXPECT_FALSE(second->parent());
    EXPECT_EQ(layer->numChildren(), 3);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(vcmain().vgame);
}

TEST_F(VCMainTest, TheDialogueComesInAfterTheHudHasFadedAndGoesBeforeItReturns) {
    start();
    auto in = watch(vcmain().showDialogue());
    // Still just the two setup calls: the overlay is not asked to show while the HUD fades.
    EXPECT_TRUE(story.calls.size() == 2);
    advance(300);
    advance(20);
    EXPECT_FALSE(hud().visible());
    EXPECT_EQ(story.calls.back(), "dialogue show");
    // The promise waits for the overlay's entrance too, not just for the HUD's fade.
    EXPECT_FALSE(in->settled());
    advance(600);
    EXPECT_TRUE(in->value);

    auto out = watch(vcmain().hideDialogue());
    // No time has passed since the call, so hiding the overlay starts at once and the HUD follows.
    EXPECT_EQ(story.calls.back(), "dialogue hide");
    advance(1000);
    EXPECT_TRUE(out->value);
    EXPECT_TRUE(hud().visible());
    // Visible is not enough: the fade took the alpha down, and it has to be back at full.
    EXPECT_EQ(hud().alpha(), 1);
}

TEST_F(VCMainTest, TheSameCharacterReplaysItsEntranceAndAnotherReplacesTheView) {
    start();
    auto hero = watch(vcmain().showCharacter());
    // This copy keeps the first view alive, so it can be compared and checked after its
    // replacement.
    const auto view = vcmain().vcharacter;
    ASSERT_TRUE(view);
    // Above the dialogs and their dimmer.
    EXPECT_EQ(view.view()->parent(), ui().root()->layerModal.get());
    EXPECT_FALSE(hero->settled());
    advance(3600);
    EXPECT_TRUE(hero->value);

    // The first call named nobody, yet "hero" keeps the same view, so hero is the default. The
    // false shows up as left on the fake.
    auto again = watch(vcmain().showCharacter("hero", "happy", false));
    EXPECT_EQ(vcmain().vcharacter, view);
    EXPECT_TRUE(dynamic_cast<main_testing::FakeCharacter&>(*view.view()).left);
    EXPECT_EQ(dynamic_cast<main_testing::FakeCharacter&>(*view.view()).expression, "happy");
    advance(3600);
    EXPECT_TRUE(again->value);
    // Views made and entrances played are counted apart: the repeat adds an entrance but no view,
    // while another character adds one of each.
    EXPECT_EQ(story.characters, 1);
    EXPECT_EQ(story.entrances, 2);

    auto other = watch(vcmain().showCharacter("grandma"));
    EXPECT_NE(vcmain().vcharacter, view);
    EXPECT_FALSE(view.view()->parent());
    EXPECT_EQ(story.characters, 2);
    EXPECT_EQ(story.entrances, 3);
    advance(3600);
    EXPECT_TRUE(other->value);
}

// The editor's hooks with a chosen paragraph, and a story player that notes its jumps.
class ChosenParagraph : public match3::ICMainEditorModifier {
public:
    // Resolved at once, so nothing waits on the editor.
    orvane::Promise<void> setup() override { return orvane::Promise<void>::resolvedWith(); }
    void ready() override {}
    void beforeStory() override {}
    void afterStory() override {}
    std::shared_ptr<match3::StoryParagraph> selectedParagraph() const override { return chosen; }
    std::shared_ptr<match3::StoryParagraph> chosen;
};

class NotedJumps : public match3::IVCStory {
public:
    using match3::IVCStory::skipTo;
    orvane::Promise<void> playOn() override { return orvane::Promise<void>::resolvedWith(); }
    orvane::Promise<void> skipTo(std::shared_ptr<match3::StoryParagraph> paragraph) override {
        // Reads the id straight away, so a null paragraph must not get here.
        jumps.push_back(paragraph->id);
        return orvane::Promise<void>::resolvedWith();
    }
    std::vector<std::string> jumps;
};

// Play in editor mode with that paragraph chosen: the jumps made, and whether the task list opened.
class VCMainEditorPlay : public VCMainTest {
protected:
    std::vector<std::string> pressPlay(const std::shared_ptr<match3::StoryParagraph>& chosen) {
        // The app starts as the normal game; editor mode, the modifier and the story player are
        // put in afterwards, before the tap that reads them.
        start();
        EXPECT_TRUE(tasks);
        match3::CMain::IS_EDITOR = true;
        auto modifier = std::make_shared<ChosenParagraph>();
        modifier->chosen = chosen;
        auto jumps = std::make_shared<NotedJumps>();
        app->editorModifier = modifier;
        app->vcstory = jumps;
        tap(*hud().play);
        playOut();
        // Noted here because the jump is only half of the result: the task list has to open in
        // either case.
        opened = tasks && tasks->dialog;
        // The chapter is a local of the test and goes before the fixture does, so the app must not
        // keep a modifier that holds its paragraph.
        app->editorModifier.reset();
        return jumps->jumps;
    }
    bool opened = false;
};

TEST_F(VCMainEditorPlay, JumpsToTheChosenParagraphFirst) {
    // The chapter has to stay in scope during the press, since a paragraph counts as chosen only
    // while it belongs to one.
    match3::StoryChapter chapter("1", "Square", "1");
    auto kept = std::make_shared<match3::StoryParagraph>();
    kept->id = "2";
    chapter.add(kept);
    EXPECT_EQ(pressPlay(kept), std::vector<std::string>{"2"});
    EXPECT_TRUE(opened);
}

TEST_F(VCMainEditorPlay, IgnoresAChosenParagraphThatWasDeleted) {
    match3::StoryChapter chapter("1", "Square", "1");
    auto deleted = std::make_shared<match3::StoryParagraph>();
    deleted->id = "3";
    chapter.add(deleted);
    // The test's pointer keeps the paragraph alive after removal, so a null check alone would
    // still jump to "3".
    chapter.remove(*deleted);
    EXPECT_TRUE(pressPlay(deleted).empty());
    EXPECT_TRUE(opened) << "the task list opens as without a paragraph";
}

} // namespace
