// The story character views over the packaged portraits and skeletons: which picture an image
// character shows, how talking and listening tint each kind, a missing idle animation, the
// edition's placement table and its one-off "win".
#include "match3/controller/assets/CAssets.h"
#include "match3/view/story/characters/VCharacterImage.h"
#include "match3/view/story/characters/VCharacterSkeletal.h"
#include "orvane/minigames/view/MiniGameTheme.h"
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

class Characters : public StoryViewTest {
protected:
    Characters() { EXPECT_TRUE(loadStoryAssets()); }

    template <class V>
    std::shared_ptr<V> view(const std::string& character, const std::string& expression, bool left = false) {
        auto made = std::make_shared<V>(app.get(), left);
        layer()->addChild(made);
        made->setup(character, expression);
        return made;
    }
    std::shared_ptr<rt::Texture> portrait(const std::string& name) const {
        return app->cassets->getAtlasTexture(match3::VCharacterImage::ATLAS, name);
    }
    void play(const std::shared_ptr<rt::Animatable>& animation, double seconds) {
        rt::Loop::current().juggler().add(animation);
        run(seconds);
    }
    static std::string current(orvane::SkeletalAnimation& skeleton) {
        auto entry = skeleton.state().getCurrent(0);
        return entry ? entry->animation().name() : std::string();
    }
};

TEST_F(Characters, AnImageFallsBackToNormalThenToWhatItShowsThenToTheEmptyPicture) {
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
    EXPECT_EQ(hero->image->texture(), portrait("hero_normal"));

    auto stranger = view<match3::VCharacterImage>("nobody", "happy");
    ASSERT_TRUE(stranger->theme && stranger->theme->textureEmpty);
    EXPECT_EQ(stranger->image->texture(), stranger->theme->textureEmpty);
}

TEST_F(Characters, TalkingAndListeningTintEachKind) {
    auto image = view<match3::VCharacterImage>("grandma", "normal");
    auto skeletal = view<match3::VCharacterSkeletal>("grandma", "normal");
    ASSERT_TRUE(skeletal->skeleton);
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
    ASSERT_EQ(layer()->getChildIndex(other.get()), layer()->numChildren() - 1);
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
    ASSERT_FALSE(hero->skeleton->hasAnimation("idle_crying"));
    hero->setup("hero", "crying");
    EXPECT_EQ(current(*hero->skeleton), "idle_happy");
    hero->setEnabled(false);
    EXPECT_FALSE(hero->enabled());
}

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
    run(hero->skeleton->getDuration("win") + 0.1);
    ASSERT_EQ(current(*hero->skeleton), "idle_happy");
    EXPECT_TRUE(hero->skeleton->state().getCurrent(0)->loop());
}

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
