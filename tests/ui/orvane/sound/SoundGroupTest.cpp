/*
 * Checks how a sound group plays, mutes and stops sounds by name, with no audio device and no real
 * waiting. The fixture joins a fake mixer, a folder that answers from a map and a loop whose time
 * is moved by hand. A sound must be loaded into the assets before play() gives a channel, hence
 * the load() helper. What the group asked for is read back from the mixer's list of plays, and
 * sounds end as the loop advances past their length. A last test, without the fixture, draws from
 * an effect list.
 */
#include "orvane/sound/SoundGroup.h"
#include "common/ManualLoop.h"
#include "orvane/Err.h"
#include "orvane/scene/Assets.h"
#include "orvane/sound/SoundEffect.h"
#include "orvane/sound/SoundEffectList.h"
#include "runtime/random/Random.h"
#include "runtime/sound/SoundChannel.h"
#include "runtime/sound/SoundData.h"
#include "testing/runtime/sound/FakeMixer.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using orvane::Asset;

// Hands out the sounds it was given, at once.
class SoundFolder : public orvane::AssetFolder {
public:
    // Keyed by the full path, such as "sounds/click.mp3", while the tests ask for "click": the
    // folder and the extension are added before the request gets here.
    std::map<std::string, std::shared_ptr<const rt::SoundData>> sounds;

    bool isLoading(const std::string&) const override { return false; }
    orvane::Promise<Asset> load(const std::string& uri, const std::string& = {}) override {
        auto found = sounds.find(uri);
        // An unknown path gives a rejected promise rather than a null sound, so the failure path
        // of a load can be tested.
        if (found == sounds.end())
            return orvane::Promise<Asset>::rejectedWith(orvane::Err(orvane::Err::LOAD_FILE_MISSING, uri));
        return orvane::Promise<Asset>::resolvedWith(Asset::ofSound(found->second));
    }
    void cancel(const std::string&) override {}
};

class SoundGroupTest : public ::testing::Test {
protected:
    // The order of the members matters: assets is built from folder and group from assets, and
    // destruction runs the other way, so the group goes before the mixer and the loop.
    testing_support::ManualLoop loop;
    rt::FakeMixer mixer{4};
    std::shared_ptr<SoundFolder> folder = std::make_shared<SoundFolder>();
    std::shared_ptr<orvane::Assets> assets = std::make_shared<orvane::Assets>(folder);
    orvane::SoundGroup group{assets};

    SoundGroupTest() {
        // The mixer is installed globally, so the destructor has to take it out again before this
        // member dies.
        rt::Mixer::setCurrent(&mixer);
        folder->sounds["sounds/click.mp3"] = mixer.makeSound(100);
        folder->sounds["sounds/theme.mp3"] = mixer.makeSound(1000);
    }
    ~SoundGroupTest() override { rt::Mixer::setCurrent(nullptr); }

    // Flushes twice, so that work queued during the first round has run too before the test calls
    // play().
    void load(const std::string& name) {
        assets->loadSound(name);
        loop.flush();
        loop.flush();
    }
};

TEST_F(SoundGroupTest, OnlyALoadedSoundPlays) {
    EXPECT_EQ(group.play("click"), nullptr);
    EXPECT_TRUE(mixer.plays().empty());

    group.loadAndPlay("click");
    group.loadAndPlay("nothing"); // a failed load plays nothing
    // Until the loop has run, neither request has played; afterwards the single play recorded is
    // the click's.
    loop.flush();
    loop.flush();
    ASSERT_EQ(mixer.plays().size(), 1u);
    EXPECT_TRUE(group.isPlaying("click"));
    EXPECT_FALSE(group.isPlaying("nothing"));
    loop.advance(100);
    EXPECT_FALSE(group.isPlaying("click"));
}

TEST_F(SoundGroupTest, VolumesOfTheGroupAndTheEffect) {
    load("click");
    group.soundTransform.volume = 0.8;
    const orvane::SoundEffect half("click", 0.5), full("click");
    EXPECT_FALSE(full.transform.has_value());
    // The group's volume multiplies the effect's own: 0.8 × 0.5 = 0.4. An effect without a
    // transform plays at the group's 0.8 unchanged.
    group.play(half.name, half.startAt, static_cast<int>(half.loops), half.transform);
    group.play(full.name, full.startAt, static_cast<int>(full.loops), full.transform);
    ASSERT_EQ(mixer.plays().size(), 2u);
    EXPECT_DOUBLE_EQ(mixer.plays()[0].volume, 0.4);
    EXPECT_DOUBLE_EQ(mixer.plays()[1].volume, 0.8);
}

TEST_F(SoundGroupTest, ADisabledGroupPlaysSilentlyAndStaysSilent) {
    load("click");
    group.setEnabled(false);
    // Even an explicit volume of 1 is overridden by the disabled group, yet a real channel is
    // returned and recorded under the name. Enabling the group later does not raise that channel;
    // it runs out silently after its 100 ms.
    auto channel = group.play("click", 0, 0, orvane::SoundTransform{1});
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(mixer.plays().back().volume, 0);
    EXPECT_TRUE(group.isPlaying("click"));
    group.setEnabled(true);
    EXPECT_EQ(channel->volume(), 0);
    loop.advance(100);
    EXPECT_FALSE(group.isPlaying("click"));
}

TEST_F(SoundGroupTest, EveryChannelOfANameIsRecordedAndStopped) {
    load("theme");
    auto first = group.loop("theme");
    // The loop starts at 0 and the second channel at 300, so advancing by 1000 to 1300 ends the
    // second, while the loop is 300 into its next round.
    loop.advance(300);
    auto second = group.play("theme");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(mixer.plays()[0].loops, orvane::SoundGroup::LOOP_COUNT);

    // The second ends first: the name still plays on the loop.
    loop.advance(1000);
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(group.isPlaying("theme"));

    auto third = group.play("theme");
    group.setEnabled(false); // muting stops both
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(third->isPlaying());
    EXPECT_FALSE(group.isPlaying("theme"));
    EXPECT_EQ(mixer.channelsInUse(), 0);
}

TEST_F(SoundGroupTest, StopEndsOneNameAndStopAllEveryName) {
    load("theme");
    load("click");
    auto a = group.play("theme");
    auto b = group.play("theme");
    auto c = group.loop("click");
    // Both channels recorded under "theme" end with one call, and the loop under the other name is
    // untouched.
    group.stop("theme");
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(c->isPlaying());
    group.stopAll();
    EXPECT_FALSE(c->isPlaying());
    EXPECT_FALSE(group.isPlaying("click"));
    group.stop("click"); // nothing recorded: nothing happens
}

TEST_F(SoundGroupTest, MixerFailuresGiveNoChannel) {
    load("click");
    mixer.failNextPlay("device lost");
    EXPECT_EQ(group.play("click"), nullptr);
    // Filling all four channels after the failed play shows that the failure used none up. The
    // fifth request then gets null, but the name still counts as playing through the other four.
    for (int i = 0; i < mixer.channels(); ++i)
        ASSERT_NE(group.play("click"), nullptr);
    EXPECT_EQ(group.play("click"), nullptr); // no channel free
    EXPECT_TRUE(group.isPlaying("click"));
}

TEST(SoundEffectListTest, PicksUniformlyAndNothingFromAnEmptyList) {
    orvane::SoundEffectList list;
    // The fixed seed makes the draws the same on each run. In 300 of them each of the three names
    // has to turn up at least once.
    rt::Random random(7);
    EXPECT_EQ(list.pick(random), nullptr);
    list.addByName("a");
    EXPECT_EQ(list.pick(random)->name, "a");
    list.addByName("b", 0.5).addByName("c", 1, true);
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i)
        ++seen[list.pick(random)->name];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(list.list[2]->once);
    EXPECT_DOUBLE_EQ(list.list[1]->transform->volume, 0.5);
}

} // namespace
