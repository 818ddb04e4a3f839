// The story character views over the packaged portraits and skeletons: which picture an image
// character shows, how talking and listening tint each kind, a missing idle animation, the
// edition's placement table and its one-off "win"; the screen pop-in with its placement on resizes.
#include "match3/controller/assets/CAssets.h"
#include "match3/view/story/characters/VCharacterImage.h"
#include "match3/view/story/characters/VCharacterSkeletal.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "pwk/view/story/VCharacterSkeletalPWK.h"
#include "runtime/display/Texture.h"
#include "runtime/loop/Loop.h"
#include "runtime/skeleton/Animation.h"
#include "runtime/skeleton/TrackEntry.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"
#include "storyview/support/StoryViewTest.h"

#include <gtest/gtest.h>

namespace {

using storyview_test::StoryViewTest;

// Fixture for the character views. The base class supplies the app, the layer and the manual clock
// that run() moves on.
class Characters : public StoryViewTest {
protected:
    // A constructor cannot use the ASSERT macros, because they return from the function, so a
    // failed load is recorded with EXPECT.
    Characters() { EXPECT_TRUE(loadStoryAssets()); }

    // Builds a view of the wanted kind, puts it on the layer and only then sets the character up.
    // Views made later lie in front of earlier ones, which the test of the speaker's depth relies
    // on.
    template <class V>
    std::shared_ptr<V> view(const std::string& character, const std::string& expression, bool left = false) {
        auto made = std::make_shared<V>(app.get(), left);
        layer()->addChild(made);
        made->setup(character, expression);
        return made;
    }
    // Gives null for a name the atlas lacks; the first test uses that to prove that a picture is
    // really missing.
    std::shared_ptr<rt::Texture> portrait(const std::string& name) const {
        return app->cassets->getAtlasTexture(match3::VCharacterImage::ATLAS, name);
    }
    // Adds the animation to the juggler and moves the clock. Callers pass more time than the
    // animation lasts, such as 0.3 for 0.2, when they want its end values.
    void play(const std::shared_ptr<rt::Animatable>& animation, double seconds) {
        rt::Loop::current().juggler().add(animation);
        run(seconds);
    }
    // Name of the animation on track 0, or an empty string when the track is idle. An ASSERT on a
    // non-empty name therefore also proves that getCurrent(0) may be dereferenced.
    static std::string current(orvane::SkeletalAnimation& skeleton) {
        auto entry = skeleton.state().getCurrent(0);
        return entry ? entry->animation().name() : std::string();
    }
};

TEST_F(Characters, AnImageFallsBackToNormalThenToWhatItShowsThenToTheEmptyPicture) {
    // These two lines guard the test's premise: the fallback is exercised only if the atlas has
    // the happy picture and lacks the crying one.
    ASSERT_TRUE(portrait("hero_happy"));
    ASSERT_FALSE(portrait("hero_crying"));
    auto hero = view<match3::VCharacterImage>("hero", "happy");
    EXPECT_EQ(hero->image->texture(), portrait("hero_happy"));
    EXPECT_EQ(hero->display, hero->image);
    // Anchored at the bottom centre.
    EXPECT_DOUBLE_EQ(hero->image->pivotX(), portrait("hero_happy")->frameWidth() / 2);
    EXPECT_DOUBLE_EQ(hero->image->pivotY(), portrait("hero_happy")->frameHeight());

    hero->setup("hero", "crying");
    EXPECT_EQ(hero->image->texture(), portrait("hero_normal"));
    // A character with no picture at all keeps the one shown.
    hero->setup("nobody", "sad");
    // Neither nobody_sad nor nobody_normal exists, so the picture set by the previous setup()
    // stays.
    EXPECT_EQ(hero->image->texture(), portrait("hero_normal"));

    // A fresh view has no earlier picture to keep, so the last step of the fallback shows: the
    // theme's empty texture.
    auto stranger = view<match3::VCharacterImage>("nobody", "happy");
    ASSERT_TRUE(stranger->theme && stranger->theme->textureEmpty);
    EXPECT_EQ(stranger->image->texture(), stranger->theme->textureEmpty);
}

// An image is dimmed through one grey level, 153 = 0x99 in each channel, while a skeleton is
// dimmed by colour factors of 0.4. Talking brings both back to full colour.
TEST_F(Characters, TalkingAndListeningTintEachKind) {
    auto image = view<match3::VCharacterImage>("grandma", "normal");
    auto skeletal = view<match3::VCharacterSkeletal>("grandma", "normal");
    ASSERT_TRUE(skeletal->skeleton);
    // A reference, so the later checks read the live colour after each animation instead of a copy
    // taken here.
    auto& color = skeletal->skeleton->skeleton().color;

    play(image->playDialogueListening(0.2), 0.3);
    play(skeletal->playDialogueListening(0.2), 0.3);
    EXPECT_DOUBLE_EQ(image->tint(), 153);
    EXPECT_EQ(image->image->color(), 0x999999u);
    EXPECT_DOUBLE_EQ(color.r, 0.4);
    EXPECT_DOUBLE_EQ(color.g, 0.4);
    EXPECT_DOUBLE_EQ(color.b, 0.4);
    EXPECT_DOUBLE_EQ(image->scaleX(), 0.8);

    play(image->playDialogueTalking(0.2), 0.3);
    play(skeletal->playDialogueTalking(0.2), 0.3);
    EXPECT_EQ(image->image->color(), 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(color.r, 1);
    EXPECT_DOUBLE_EQ(color.b, 1);
    EXPECT_DOUBLE_EQ(skeletal->scaleX(), 1);
}

TEST_F(Characters, TheSpeakerComesInFrontOncePastHalfWay) {
    auto speaker = view<match3::VCharacterImage>("mayor", "normal");
    auto other = view<match3::VCharacterImage>("chef", "normal");
    // The other view was added last and so starts in front; without that the change of depth would
    // prove nothing.
    ASSERT_EQ(layer()->getChildIndex(other.get()), layer()->numChildren() - 1);
    // At 0.3 of 1 second the speaker is still behind. The next run brings it to 0.7, past the
    // middle, and by then it has moved to the front.
    play(speaker->playDialogueTalking(1), 0.3);
    EXPECT_LT(layer()->getChildIndex(speaker.get()), layer()->getChildIndex(other.get()));
    run(0.4);
    EXPECT_EQ(layer()->getChildIndex(speaker.get()), layer()->numChildren() - 1);
}

TEST_F(Characters, ASkeletonWithoutTheIdleOfAnExpressionKeepsItsAnimation) {
    auto hero = view<match3::VCharacterSkeletal>("hero", "happy");
    ASSERT_TRUE(hero->skeleton);
    EXPECT_TRUE(hero->enabled());
    EXPECT_EQ(current(*hero->skeleton), "idle_happy");
    // The missing idle is the premise here: setup() with it must leave the looping happy idle
    // alone rather than stop it.
    ASSERT_FALSE(hero->skeleton->hasAnimation("idle_crying"));
    hero->setup("hero", "crying");
    EXPECT_EQ(current(*hero->skeleton), "idle_happy");
    hero->setEnabled(false);
    EXPECT_FALSE(hero->enabled());
}

// Without a skeleton the view still has a display object, cannot be switched on, and its talking
// animation still runs to completion.
TEST_F(Characters, ACharacterWithoutASkeletonShowsNothingAndPlaysOn) {
    auto stranger = view<match3::VCharacterSkeletal>("nobody", "normal");
    EXPECT_FALSE(stranger->skeleton);
    ASSERT_TRUE(stranger->display);
    EXPECT_FALSE(stranger->enabled());
    stranger->setEnabled(true);
    EXPECT_FALSE(stranger->enabled());
    auto talking = stranger->playDialogueTalking(0.2);
    play(talking, 0.3);
    EXPECT_TRUE(talking->isComplete());
}

// The scale of the table goes to scaleBase and to both axes of the skeleton. A left figure is
// mirrored by the sign of the x scale alone: the chef's 0.6 becomes -0.6 while y stays 0.6.
TEST_F(Characters, TheEditionPlacesAndScalesEachCharacter) {
    struct Case {
        const char* character;
        double scale;
        double pivotY;
    };
    const Case cases[] = {{"grandma", 0.5, -300}, {"boy", 0.6, -150}, {"girl", 0.6, -150}, {"chef", 0.6, -600}};
    for (const Case& c : cases) {
        auto right = view<pwk::VCharacterSkeletalPWK>(c.character, "normal");
        ASSERT_TRUE(right->skeleton) << c.character;
        EXPECT_DOUBLE_EQ(right->skeleton->pivotY(), c.pivotY) << c.character;
        EXPECT_DOUBLE_EQ(right->scaleBase, c.scale) << c.character;
        EXPECT_DOUBLE_EQ(right->skeleton->scaleX(), c.scale) << c.character;
        EXPECT_DOUBLE_EQ(right->skeleton->scaleY(), c.scale) << c.character;
    }
    auto left = view<pwk::VCharacterSkeletalPWK>("chef", "normal", true);
    EXPECT_DOUBLE_EQ(left->skeleton->scaleX(), -0.6);
    EXPECT_DOUBLE_EQ(left->skeleton->scaleY(), 0.6);
}

TEST_F(Characters, WinPlaysOnceThenHappyLoops) {
    auto hero = view<pwk::VCharacterSkeletalPWK>("hero", "win");
    ASSERT_TRUE(hero->skeleton);
    ASSERT_EQ(current(*hero->skeleton), "win");
    EXPECT_FALSE(hero->skeleton->state().getCurrent(0)->loop());
    // The extra 0.1 carries the clock past the end of the one-off animation, so the looping idle
    // that follows is the current entry.
    run(hero->skeleton->getDuration("win") + 0.1);
    ASSERT_EQ(current(*hero->skeleton), "idle_happy");
    EXPECT_TRUE(hero->skeleton->state().getCurrent(0)->loop());
}

// The arrival starts beyond its target on the right, still partly transparent, and ends at x 300
// at the listening scale of 0.8. Leaving fades it out and shrinks it on to 0.6.
TEST_F(Characters, ArrivalAndLeaveMoveFadeAndScale) {
    auto hero = view<match3::VCharacterImage>("hero", "normal");
    auto arrive = hero->playDialogueArrive(300, 0.2);
    rt::Loop::current().juggler().add(arrive);
    run(0.02);
    EXPECT_GT(hero->x(), 300);
    EXPECT_LT(hero->alpha(), 1);
    run(0.3);
    EXPECT_DOUBLE_EQ(hero->x(), 300);
    EXPECT_DOUBLE_EQ(hero->alpha(), 1);
    EXPECT_DOUBLE_EQ(hero->scaleX(), 0.8);
    play(hero->playDialogueLeave(0.2), 0.3);
    EXPECT_DOUBLE_EQ(hero->alpha(), 0);
    EXPECT_DOUBLE_EQ(hero->scaleX(), 0.6);
}

} // namespace

namespace {

// Adds the screen size and resizing to the character fixture, for figures that stand on the screen
// without a dialogue.
class PopIn : public Characters {
protected:
    double width() const { return app->scene->width; }
    double height() const { return app->scene->height; }
    // The size is stored before the signal goes out, so a listener that reads the scene sees the
    // same values as the ones it is passed.
    void resizeTo(unsigned w, unsigned h) {
        app->scene->width = w;
        app->scene->height = h;
        app->scene->signalResized.dispatch(w, h);
    }
};

TEST_F(PopIn, PlayScreenPlacesEachSideFromItsEdgeAndLasts) {
    struct Case {
        bool left;
        double position;
        double x;
    };
    const double w = width();
    // Position is the distance from the figure's own edge, and 0 selects the default distance of
    // 200 rather than the edge itself. On the right the distance is taken off the width.
    for (const Case& c :
         std::vector<Case>{{true, 0, 200}, {false, 0, w - 200}, {true, 100, 100}, {false, 100, w - 100}}) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.position));
        auto hero = std::make_shared<match3::VCharacterImage>(app.get(), c.left);
        hero->setup("hero", "normal");
        // playScreen() starts its own timeline, so moving the clock is enough and play() is not
        // used. The total is the given 3 seconds plus 0.5 for the movement.
        auto timeline = hero->playScreen(3, c.position);
        EXPECT_DOUBLE_EQ(timeline->totalTime(), 3.5);
        EXPECT_FALSE(hero->touchable());
        // Without a parent it goes on the modal layer.
        EXPECT_EQ(hero->parent(), dynamic_cast<orvane::MiniGameUI&>(*app->ui).root()->layerModal.get());
        // The figure starts 100 further out on its own side: a left one bound for 200 starts at
        // 100, a right one starts at its target plus 100.
        EXPECT_DOUBLE_EQ(hero->x(), c.left ? c.x - 100 : c.x + 100);
        EXPECT_DOUBLE_EQ(hero->alpha(), 0);
        run(0.6);
        EXPECT_DOUBLE_EQ(hero->x(), c.x);
        EXPECT_DOUBLE_EQ(hero->alpha(), 1);
        ASSERT_TRUE(hero->display);
        EXPECT_GT(hero->display->pivotY(), 0);
        // The anchor sits below the bottom edge by 0.3 of the pivot height, so a pivot of 1000
        // would put it 300 lower. The pivot is checked to be above zero first, since zero would
        // make this sum meaningless.
        EXPECT_DOUBLE_EQ(hero->y(), height() + hero->display->pivotY() * 0.3);
        EXPECT_FALSE(timeline->isComplete());
        run(3);
        EXPECT_TRUE(timeline->isComplete());
        // Disposes the figure before the next case adds another to the same modal layer.
        hero->removeFromParent(true);
    }
    auto quick = std::make_shared<match3::VCharacterImage>(app.get(), true);
    quick->setup("hero", "normal");
    EXPECT_DOUBLE_EQ(quick->playScreen(0)->totalTime(), 0.5);
}

// On a width of 800 the right figure moves to 800 - 200 = 600, and hiding slides it 100 outwards
// to 700. After that a width of 1080 would give 880 if it still followed the resize, so the
// unchanged 700 proves that it has let go.
TEST_F(PopIn, AResizeMovesItUntilItIsHidden) {
    auto hero = std::make_shared<match3::VCharacterImage>(app.get(), false);
    hero->setup("hero", "happy");
    auto shown = hero->playScreen(3);
    run(0.6);
    resizeTo(800, 1500);
    EXPECT_DOUBLE_EQ(hero->x(), 600);
    EXPECT_DOUBLE_EQ(hero->y(), 1500 + hero->display->pivotY() * 0.3);
    auto hidden = hero->hideScreen();
    EXPECT_DOUBLE_EQ(hidden->totalTime(), 0.2);
    run(0.3);
    EXPECT_DOUBLE_EQ(hero->x(), 700);
    EXPECT_DOUBLE_EQ(hero->alpha(), 0);
    EXPECT_FALSE(hero->visible());
    resizeTo(1080, 1920);
    EXPECT_DOUBLE_EQ(hero->x(), 700);
    // The hold of the pop-in was stopped with it.
    EXPECT_FALSE(shown->isRunning());
    // Neither running nor complete: the timeline was cut off about 0.9 seconds into its 3.5.
    EXPECT_FALSE(shown->isComplete());
}

TEST_F(PopIn, ADisposedPopInNoLongerFollowsTheResize) {
    auto hero = std::make_shared<match3::VCharacterImage>(app.get(), true);
    hero->setup("hero", "normal");
    hero->playScreen(1);
    run(0.6);
    // Counted while the figure is shown, so the difference of one after disposal is exactly its
    // own listener.
    const std::size_t listeners = app->scene->signalResized.numListeners();
    hero->removeFromParent(true);
    EXPECT_EQ(app->scene->signalResized.numListeners(), listeners - 1);
    hero.reset();
    // Sent after the test has given up its pointer. There is no expectation behind it; the
    // dispatch itself must get through without the figure.
    resizeTo(900, 1600);
}

// The flip and the base scale are separate factors: x is -1 * 0.6 and y keeps 0.6.
TEST_F(PopIn, ALeftFigureIsMirroredAtItsBaseScale) {
    auto hero = std::make_shared<match3::VCharacterImage>(app.get(), true);
    hero->scaleBase = 0.6;
    hero->setup("hero", "normal");
    EXPECT_DOUBLE_EQ(hero->scaleFlipped, -1);
    EXPECT_DOUBLE_EQ(hero->display->scaleX(), -0.6);
    EXPECT_DOUBLE_EQ(hero->display->scaleY(), 0.6);
}

TEST_F(PopIn, StayShowsTheNewExpressionAsTheMoveStartsAndListeningEndsAtItsScale) {
    auto hero = view<match3::VCharacterImage>("hero", "normal");
    // Reads the texture anew on each call, so the same expression can be compared before and after
    // the move.
    const auto shown = [&] { return hero->image->texture(); };
    const auto normal = shown();
    auto stay = hero->playDialogueStay("happy", 400, 0.2);
    EXPECT_EQ(hero->expression, "happy");
    // The expression field changes as soon as the animation is made, but the picture waits until
    // the animation starts to run, which is why it is still the normal one here.
    EXPECT_EQ(shown(), normal);
    play(stay, 0.3);
    EXPECT_EQ(shown(), portrait("hero_happy"));
    EXPECT_DOUBLE_EQ(hero->x(), 400);
    play(hero->playDialogueTalking(0.2), 0.3);
    EXPECT_DOUBLE_EQ(hero->scaleX(), 1);
    play(hero->playDialogueListening(0.2), 0.3);
    EXPECT_DOUBLE_EQ(hero->scaleX(), 0.8);
}

} // namespace
