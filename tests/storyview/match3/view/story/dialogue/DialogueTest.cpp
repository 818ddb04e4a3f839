// The dialogue overlay on the manual clock: the blinds and the skip text coming and going, the cast
// of each line arriving, staying and leaving, the speaker's bubble, the tap that moves on, and the
// layout with the screen's safe margins.
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/view/story/characters/VCharacter.h"
#include "match3/view/story/characters/VCharacterImage.h"
#include "match3/view/story/dialogue/VDialogue.h"
#include "match3/view/story/dialogue/VDialogueBubble.h"
#include "match3/view/story/dialogue/VDialogueCharacterGroup.h"
#include "match3/view/story/track/VTrack.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Quad.h"
#include "shell/support/ShellDoubles.h"
#include "storyview/support/StoryViewTest.h"

#include <gtest/gtest.h>

namespace {

using storyview_test::StoryViewTest;

// Fixture for the overlay on a 1080 by 1920 layout. Its helpers bring the overlay to a known
// moment, so the tests can measure times from there.
class Dialogue : public StoryViewTest {
protected:
    Dialogue() { EXPECT_TRUE(loadStoryAssets()); }

    // Laid out but not yet shown, which leaves the blinds at their outer positions.
    std::shared_ptr<match3::VDialogue> overlay() {
        auto made = std::make_shared<match3::VDialogue>(app.get());
        layer()->addChild(made);
        made->resize(1080, 1920);
        return made;
    }
    // Shown, with its first line played to the end.
    std::shared_ptr<match3::VDialogue> talking(const std::shared_ptr<match3::StoryStepDialogue>& first) {
        // One second covers the blinds and the skip text, the next one the whole opening of the
        // line. Tests that look at the opening itself call show() and play() on their own instead.
        auto made = overlay();
        made->show();
        run(1);
        made->play(*first);
        run(1);
        return made;
    }
    // Characters sit inside nested groups, so their own x is relative to the group; the slots are
    // checked in global coordinates.
    static double globalX(const rt::DisplayObject& o) { return o.localToGlobal({0, 0}).x; }
    static double globalY(const rt::DisplayObject& o) { return o.localToGlobal({0, 0}).y; }

    // The arguments are the language key, the speaker with an expression, the cast on the left and
    // the cast on the right. Here the grandma speaks from the right to the hero.
    std::shared_ptr<match3::StoryStepDialogue> greeting =
        dialogue("c1_intro_2", "grandma_happy", {"hero_puzzled"}, {"grandma_happy"});
};

// The blinds take the first half second and the skip text fades in during the second half.
// isShown() is true from the call of show(), whereas isDisplayed stays false until a line is
// played.
TEST_F(Dialogue, ShowSlidesTheBlindsInThenFadesTheSkipTextIn) {
    auto view = overlay();
    EXPECT_FALSE(view->isShown());
    EXPECT_DOUBLE_EQ(view->blindTop->y(), -view->blindTop->rect().height);
    EXPECT_DOUBLE_EQ(view->blindBot->y(), 1920);
    view->show();
    EXPECT_TRUE(view->isShown());
    run(0.5);
    EXPECT_DOUBLE_EQ(view->blindTop->y(), 0);
    EXPECT_DOUBLE_EQ(view->blindBot->y() + view->blindBot->rect().height, 1920);
    EXPECT_DOUBLE_EQ(view->blindTop->alpha(), 1);
    EXPECT_LT(view->skip->alpha(), 0.1);
    run(0.5);
    EXPECT_DOUBLE_EQ(view->skip->alpha(), 1);
    EXPECT_EQ(view->skip->text(), "Skip");
    EXPECT_FALSE(view->isDisplayed);
}

TEST_F(Dialogue, InEditorModeTheBlindsAreFaint) {
    // The flag is static on the track view, not a setting of the overlay, and it is set before the
    // overlay is made.
    match3::VTrack::EDITOR_MODE = true;
    auto view = overlay();
    view->show();
    run(1);
    EXPECT_DOUBLE_EQ(view->blindTop->alpha(), 0.2);
    EXPECT_DOUBLE_EQ(view->blindBot->alpha(), 0.2);
}

// The reverse of showing, again in two halves: foreground and skip text fade while the blinds
// still stand, then the blinds leave. isShown() holds until they are gone, so it cannot be taken
// as a sign that hiding has not begun.
TEST_F(Dialogue, HideFadesTheForegroundThenTakesTheBlindsAway) {
    auto view = talking(greeting);
    ASSERT_TRUE(view->isDisplayed);
    view->hide();
    run(0.5);
    EXPECT_DOUBLE_EQ(view->foreground->alpha(), 0);
    EXPECT_DOUBLE_EQ(view->skip->alpha(), 0);
    EXPECT_DOUBLE_EQ(view->blindTop->y(), 0);
    EXPECT_TRUE(view->isShown());
    run(0.5);
    EXPECT_DOUBLE_EQ(view->blindTop->y(), -view->blindTop->rect().height);
    EXPECT_DOUBLE_EQ(view->blindBot->y(), 1920);
    EXPECT_FALSE(view->isShown());
    EXPECT_FALSE(view->isDisplayed);
}

// The order is: cast on its slots at once, foreground faded in by 0.5, then 0.2 more for the
// speaker's pose and the bubble. The characters have full alpha from the start, because the
// foreground around them does the fading.
TEST_F(Dialogue, TheFirstLinePlacesItsCastFadesInThenPosesAndOpens) {
    auto view = overlay();
    view->show();
    run(1);
    view->play(*greeting);
    // The sizes are asserted first, since the next lines index into both lists.
    ASSERT_EQ(view->groupLeft->list.size(), 1u);
    ASSERT_EQ(view->groupRight->list.size(), 1u);
    const auto hero = view->groupLeft->list[0];
    const auto grandma = view->groupRight->list[0];
    EXPECT_EQ(hero->character, "hero");
    EXPECT_EQ(hero->expression, "puzzled");
    // On their slots at once.
    EXPECT_DOUBLE_EQ(globalX(*hero), 200);
    EXPECT_DOUBLE_EQ(globalX(*grandma), 1080 - 200);
    EXPECT_DOUBLE_EQ(hero->alpha(), 1);
    EXPECT_TRUE(view->isDisplayed);
    run(0.4);
    EXPECT_LT(view->foreground->alpha(), 1);
    EXPECT_DOUBLE_EQ(view->bubbleRight->line->alpha(), 0);
    run(0.1);
    EXPECT_DOUBLE_EQ(view->foreground->alpha(), 1);
    // At 0.5 the speaker still has the listening scale; the pose starts only once the foreground
    // is fully visible.
    EXPECT_DOUBLE_EQ(grandma->scaleX(), 0.8);
    run(0.2);
    EXPECT_DOUBLE_EQ(grandma->scaleX(), 1);
    EXPECT_DOUBLE_EQ(hero->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(view->bubbleRight->line->scaleX(), 1);
    EXPECT_TRUE(view->bubbleRight->visible());
    EXPECT_FALSE(view->bubbleLeft->visible());
    EXPECT_EQ(view->bubbleRight->lineText->text(), "My dear, welcome home! The village needs your help.");
    EXPECT_EQ(view->bubbleRight->title->text(), "Grandma");
}

TEST_F(Dialogue, TheSameCastOpensAtOnceWhileStayingCharactersSlide) {
    auto view = talking(dialogue("c1_festival_1", "hero_happy", {"hero_happy", "grandma_happy"}, {"chef_happy"}));
    const auto hero = view->groupLeft->getCharacter("hero");
    const auto grandma = view->groupLeft->getCharacter("grandma");
    ASSERT_TRUE(hero && grandma);
    ASSERT_DOUBLE_EQ(globalX(*hero), 200);
    ASSERT_DOUBLE_EQ(globalX(*grandma), 360);
    // The new line swaps the left pair: the hero goes from 200 to 360 and the grandma from 360 to
    // 200 within 0.2 seconds. Nobody arrives or leaves, so the chef's bubble opens during the
    // slide and is complete at the same time.
    view->play(*dialogue("c1_festival_2", "chef_normal", {"grandma_sad", "hero_normal"}, {"chef_normal"}));
    EXPECT_EQ(grandma->expression, "sad");
    run(0.1);
    EXPECT_GT(globalX(*hero), 200);
    EXPECT_LT(globalX(*hero), 360);
    run(0.1);
    EXPECT_DOUBLE_EQ(globalX(*grandma), 200);
    EXPECT_DOUBLE_EQ(globalX(*hero), 360);
    // The list takes the order of the new line but holds the same view object, so a staying
    // character is reused.
    EXPECT_EQ(view->groupLeft->list[0], grandma);
    EXPECT_DOUBLE_EQ(view->bubbleRight->line->scaleX(), 1);
    EXPECT_DOUBLE_EQ(view->bubbleRight->line->alpha(), 1);
    EXPECT_FALSE(view->bubbleLeft->visible());
}

TEST_F(Dialogue, ALeaveAndAnArrivalComeBeforeTheSpeakerIsPosed) {
    auto view = talking(greeting);
    // Fetched before the next line is played, because the group forgets a leaving character at
    // once while its view goes on fading.
    const auto grandma = view->groupRight->getCharacter("grandma");
    ASSERT_TRUE(grandma);
    view->play(*dialogue("c1_bakery_1", "chef_happy", {"hero_happy"}, {"chef_happy"}));
    const auto chef = view->groupRight->getCharacter("chef");
    ASSERT_TRUE(chef);
    EXPECT_FALSE(view->groupRight->hasCharacter("grandma"));
    run(0.1);
    EXPECT_GT(grandma->alpha(), 0);
    EXPECT_LT(chef->alpha(), 1);
    EXPECT_EQ(grandma->parent(), view->groupRight->characters.get());
    // After 0.2 seconds in all the arrival and the leave are over, and the old view is detached
    // and disposed. The chef still has the scale 0.8; the pose to 1 needs the next 0.2.
    run(0.1);
    EXPECT_DOUBLE_EQ(chef->alpha(), 1);
    EXPECT_DOUBLE_EQ(globalX(*chef), 1080 - 200);
    EXPECT_EQ(grandma->parent(), nullptr);
    EXPECT_TRUE(grandma->isDisposed());
    EXPECT_DOUBLE_EQ(chef->scaleX(), 0.8);
    run(0.2);
    EXPECT_DOUBLE_EQ(chef->scaleX(), 1);
}

TEST_F(Dialogue, ThreeOnASideStandInwardsFromItsEdge) {
    auto view = talking(dialogue("c1_market_1", "grocer_blushing", {"hero_happy", "mayor_normal", "chef_normal"},
                                 {"grocer_blushing", "mayor_happy", "boy_normal"}));
    // Slots start 200 from the edge and lie 160 apart: 200, 360, 520. The right side mirrors them
    // as 880, 720, 560, and the left figures checked stand at 1920 - 230 = 1690.
    const double xs[] = {200, 360, 520};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(globalX(*view->groupLeft->list[i]), xs[i]) << i;
        EXPECT_DOUBLE_EQ(globalX(*view->groupRight->list[i]), 1080 - xs[i]) << i;
        EXPECT_DOUBLE_EQ(globalY(*view->groupLeft->list[i]), 1920 - 230) << i;
    }
    // The first participant is outermost and the later ones stand in front.
    EXPECT_EQ(view->groupLeft->list[0]->character, "hero");
}

TEST_F(Dialogue, TheSpeakersSideOpensItsBubble) {
    auto view = talking(dialogue("c1_intro_3", "hero_idea", {"hero_idea"}, {"grandma_normal"}));
    EXPECT_TRUE(view->bubbleLeft->visible());
    EXPECT_FALSE(view->bubbleRight->visible());
    // The title is a display name and differs from the character key `hero` used in the cast.
    EXPECT_EQ(view->bubbleLeft->title->text(), "Alex");

    // Nobody on screen speaks: the right bubble, with everyone listening.
    view->play(*dialogue("c1_market_2", "grocer_puzzled", {"hero_idea"}, {"grandma_normal"}));
    run(0.5);
    EXPECT_TRUE(view->bubbleRight->visible());
    EXPECT_FALSE(view->bubbleLeft->visible());
    EXPECT_DOUBLE_EQ(view->groupLeft->list[0]->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(view->groupRight->list[0]->scaleX(), 0.8);
}

// The right cast is empty here, and the hero's line still opens on the left with the raw key as
// its text.
TEST_F(Dialogue, ALineWithoutLanguageTextShowsItsKey) {
    auto view = talking(dialogue("no_such_line", "hero_normal", {"hero_normal"}, {}));
    EXPECT_EQ(view->bubbleLeft->lineText->text(), "no_such_line");
}

TEST_F(Dialogue, ATapDuringTheOpeningMovesOnAndTheSkipTextCountsAsOne) {
    auto view = overlay();
    view->show();
    run(1);
    // watch() records the outcome of play(), so the test can see that the line is still open at
    // 0.1 seconds and is settled by the tap.
    auto first = testing_support::watch(view->play(*greeting));
    run(0.1);
    EXPECT_FALSE(first->settled());
    tapAt(540, 900);
    ASSERT_TRUE(first->value);
    EXPECT_TRUE(*first->value);

    int skipped = 0;
    view->skipFn = [&] { ++skipped; };
    auto second = testing_support::watch(view->play(*greeting));
    run(0.1);
    // The tap on the skip text has two effects: it calls skipFn once and it also ends the current
    // line.
    tap(*view->skip);
    EXPECT_EQ(skipped, 1);
    EXPECT_TRUE(second->value);
}

TEST_F(Dialogue, TheLineAfterATapDuringTheOpeningKeepsItsBubble) {
    auto view = overlay();
    view->show();
    run(1);
    // The hero's line, tapped away while the foreground still fades in.
    view->play(*dialogue("c1_intro_1", "hero_normal", {"hero_normal"}, {}));
    // At 0.4 seconds the foreground needs another 0.1, so the tap ends the hero's line before its
    // bubble has opened. What was left of that opening must not disturb the grandma's bubble on
    // the other side.
    run(0.4);
    tapAt(540, 900);
    view->play(*greeting);
    run(1);
    EXPECT_TRUE(view->bubbleRight->visible());
    EXPECT_DOUBLE_EQ(view->bubbleRight->line->alpha(), 1);
    EXPECT_DOUBLE_EQ(view->bubbleRight->lineText->alpha(), 1);
    EXPECT_EQ(view->bubbleRight->lineText->text(), "My dear, welcome home! The village needs your help.");
    EXPECT_FALSE(view->bubbleLeft->visible());
    EXPECT_DOUBLE_EQ(view->foreground->alpha(), 1);
}

TEST_F(Dialogue, TheLayoutKeepsClearOfTheSafeMargins) {
    // Set before the overlay is built, so the first layout already takes the margins into account.
    device->insets.paddingT = 60;
    device->insets.paddingB = 40;
    auto view = talking(greeting);
    EXPECT_DOUBLE_EQ(view->blindTop->rect().width, 1080);
    // The blinds grow by the margins: 288 + 60 = 348 at the top and 288 + 40 = 328 at the bottom,
    // so the lower one begins at 1592.
    EXPECT_DOUBLE_EQ(view->blindTop->rect().height, 1920 * 0.15 + 60);
    EXPECT_DOUBLE_EQ(view->blindBot->rect().height, 1920 * 0.15 + 40);
    EXPECT_DOUBLE_EQ(view->blindBot->y() + view->blindBot->rect().height, 1920);
    for (const auto& bubble : {view->bubbleLeft, view->bubbleRight}) {
        // A bubble keeps 20 on both sides, 1080 - 2 * 20 = 1040, and stays clear of the bottom
        // margin as well: its y is 1920 - 20 - 40 - 240 = 1620.
        EXPECT_DOUBLE_EQ(bubble->w(), 1040);
        EXPECT_DOUBLE_EQ(bubble->h(), 240);
        EXPECT_DOUBLE_EQ(bubble->x(), 20);
        EXPECT_DOUBLE_EQ(bubble->y() + 240, 1920 - 20 - 40);
    }
    // The skip text is aligned by its right edge, at 1030, so its x depends on the width of the
    // text. The top margin moves it down to 110.
    EXPECT_DOUBLE_EQ(view->skip->x() + view->skip->width(), 1080 - 50);
    EXPECT_DOUBLE_EQ(view->skip->y(), 50 + 60);
}

} // namespace
