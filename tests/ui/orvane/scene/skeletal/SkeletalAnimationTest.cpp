// The skeletal display over the packed test chest (animations "open" 0.5 s, "end" 0.4 s with a
// "click" event, "idle" 1 s, "anim" 0.6 s; "open" fires "sound_click"), on the manual clock.
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "../../sound/RecordingFxPlayer.h"
#include "common/SourceRoot.h"
#include "orvane/scene/skeletal/PrefixedAttachmentLoader.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Texture.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/skeleton/SkeletonError.h"
#include "runtime/skeleton/SkeletonReader.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"
#include "ui/UiTestSupport.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

namespace {

using orvane::SkeletalAnimation;
using orvane::SkeletalAsset;

// Reads the whole fixture as raw bytes. A file that cannot be opened throws with its full path, so
// a missing fixture shows up by name and not as a parse error on an empty string.
std::string readSkeletonFile(const std::string& name) {
    const auto dir = testsupport::fixturesRoot() / "screenshot" / "SD" / "skeletons";
    std::ifstream in(dir / name, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + (dir / name).string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets its own atlas and sound recorder, but the displays made within one test share
// both, and they all join the root. A test that calls chest() more than once has to clear the
// recorder before it counts sounds again.
class SkeletalAnimationTest : public ui_test::DisplayTest {
protected:
    // The picture is plain white, since the tests look pictures up by name and do not check
    // pixels. The string view refers to a temporary that lives until this initialiser ends.
    std::shared_ptr<rt::TextureAtlas> atlas = std::make_shared<rt::TextureAtlas>(
        rt::Texture::fromBitmapData(rt::BitmapCodec::filled(128, 128, 0xFFFFFF, 255), {}, nullptr, renderer),
        std::string_view(readSkeletonFile("chest.xml")));
    std::shared_ptr<ui_test::RecordingFxPlayer> sounds = std::make_shared<ui_test::RecordingFxPlayer>();

    // Parses the skeleton anew on each call, so displays made by separate calls share no skeleton
    // data. The loader ends with this function, while the data it helped to build is handed on.
    std::shared_ptr<const rt::SkeletonData> read(const std::string& prefix) {
        orvane::PrefixedAttachmentLoader loader(atlas, prefix);
        return rt::SkeletonReader(loader).read(readSkeletonFile("chest.json"));
    }
    // The sound map is keyed by the event name without its "sound_" part: "sound_click" is looked
    // up as "click". The optional keeps "no map" apart from "an empty map", and a caller can pass
    // either.
    std::shared_ptr<SkeletalAnimation> chest(std::optional<SkeletalAsset::Sounds> soundMap = SkeletalAsset::Sounds{
                                                 {"click", orvane::SoundEffect("chest_click")}}) {
        auto asset = std::make_shared<SkeletalAsset>("skeletons/chest.json", read("chest/"), std::move(soundMap));
        auto display = std::make_shared<SkeletalAnimation>(asset, sounds);
        root().addChild(display);
        return display;
    }
    // Keeps the names of the completed entries with the loop time they completed at.
    void recordCompletions(SkeletalAnimation& display) {
        display.state().onComplete.add(
            [this](const rt::TrackEntry& e) { completions.emplace_back(e.animation().name(), loop.now()); });
    }
    std::vector<std::pair<std::string, double>> completions;
};

TEST_F(SkeletalAnimationTest, ThePrefixFindsThePicturesInTheSharedAtlas) {
    // Without the prefix the picture names do not match those in the atlas, and reading throws
    // instead of returning a skeleton with gaps.
    EXPECT_THROW(read(""), rt::SkeletonError);
    auto asset = std::make_shared<SkeletalAsset>("chest", read("chest/"));
    EXPECT_EQ(asset->getAnimationNames(), (std::vector<std::string>{"open", "end", "idle", "anim"}));
    // An asset without skeleton data answers with an empty list, and that empty answer is kept as
    // well. The data therefore has to be in place before the first query.
    SkeletalAsset empty;
    EXPECT_TRUE(empty.getAnimationNames().empty());
    // The list is kept from the first call.
    empty.skeletonData = asset->skeletonData;
    EXPECT_TRUE(empty.getAnimationNames().empty());
}

TEST_F(SkeletalAnimationTest, ATweenOverTwoAnimationsLastsTheirSumAndPlaysThemInOrder) {
    auto display = chest();
    display->setEnabled(true);
    recordCompletions(*display);
    auto tween = display->tween({"open", "end"});
    // 0.5 s for "open" plus 0.4 s for "end".
    EXPECT_DOUBLE_EQ(tween->totalTime(), 0.9);
    EXPECT_EQ(display->state().getCurrent(0), nullptr) << "nothing plays before the tween starts";
    frames();
    ASSERT_NE(display->state().getCurrent(0), nullptr);
    EXPECT_EQ(display->state().getCurrent(0)->animation().name(), "open");
    loop.advance(1000);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0].first, "open");
    EXPECT_EQ(completions[1].first, "end");
    // The ends are expected at 500 ms and at 500 + 400 = 900 ms. The clock moves in frames, so an
    // end is noticed on a frame and not at its exact time; two frames of tolerance allow for that.
    EXPECT_NEAR(completions[0].second, 500, 2 * kFrameMs);
    EXPECT_NEAR(completions[1].second, 900, 2 * kFrameMs);
    EXPECT_TRUE(tween->isComplete());
    // An unknown name adds no time and does not spoil the rest of the list: 0.5 + 0.
    EXPECT_DOUBLE_EQ(display->tween({"open", "missing"})->totalTime(), 0.5);
}

// then() stands for the animation reaching its own end, so replacing the animation rejects it.
// after() stands for the animation being over in whatever way, so the same replacement resolves
// it.
TEST_F(SkeletalAnimationTest, AReplacedAnimationCancelsThenButSettlesAfter) {
    for (const bool useThen : {true, false}) {
        SCOPED_TRACE(useThen ? "then" : "after");
        auto display = chest();
        display->setEnabled(true);
        display->play("anim");
        auto promise = useThen ? display->then("anim") : display->after("anim");
        std::optional<orvane::Reason> reason;
        promise.otherwise([&](const orvane::Reason& r) { reason = r; });
        // 200 ms is well inside the 600 ms of "anim", so the next play() interrupts it and does
        // not follow a natural end.
        loop.advance(200);
        display->play("idle");
        // The reason reaches the test through a callback, so the loop is flushed before it is
        // read.
        loop.flush();
        ASSERT_TRUE(promise.completed());
        if (useThen) {
            ASSERT_TRUE(reason);
            EXPECT_TRUE(*reason == "cancelled");
        } else {
            EXPECT_TRUE(promise.resolved());
        }
        // A settled promise has to take its listeners off both signals. The display is new in each
        // round, so any listener counted here would be one left behind by then() or after().
        EXPECT_EQ(display->state().onComplete.numListeners(), 0u);
        EXPECT_EQ(display->state().onInterrupt.numListeners(), 0u);
    }
}

// The queued copies replace one another on the track, which raises an interruption at each change.
// after() with a count of 3 must wait for three completions and not take those interruptions for
// the end.
TEST_F(SkeletalAnimationTest, CountedCompletionsIgnoreTheInterruptionsBetweenCopies) {
    auto display = chest();
    display->setEnabled(true);
    display->play("anim");
    display->queue("anim");
    display->queue("anim");
    auto promise = display->after("anim", 0, 3);
    // The copies end at 600, 1200 and 1800 ms. At 1300 ms two are done; the next step reaches 1900
    // ms, past the third.
    loop.advance(1300);
    EXPECT_FALSE(promise.completed()) << "two plays done, two interruptions seen";
    loop.advance(600);
    EXPECT_TRUE(promise.resolved());
}

TEST_F(SkeletalAnimationTest, ALoopingAnimationResolvesThenAtTheEndOfItsFirstLoop) {
    auto display = chest();
    display->setEnabled(true);
    display->play("anim", true);
    auto promise = display->then("anim");
    // The first loop ends at 600 ms, between the checks at 550 and 650 ms. The looping entry
    // itself goes on, so a promise waiting for the entry to finish would stay open.
    loop.advance(550);
    EXPECT_FALSE(promise.completed());
    loop.advance(100);
    EXPECT_TRUE(promise.resolved());
}

TEST_F(SkeletalAnimationTest, OnlySoundEventsReachTheSoundPlayer) {
    auto display = chest();
    display->setEnabled(true);
    display->play("open");
    display->queue("end");
    loop.advance(1000);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"chest_click"}) << "\"click\" of \"end\" plays nothing";

    // A key missing from the map, or no map at all, only writes a line.
    for (auto map :
         {std::optional<SkeletalAsset::Sounds>(SkeletalAsset::Sounds{}), std::optional<SkeletalAsset::Sounds>()}) {
        // The recorder still holds the sounds of the previous display, so it is emptied before the
        // silent one plays.
        sounds->played.clear();
        auto silent = chest(map);
        silent->setEnabled(true);
        silent->play("open");
        loop.advance(600);
        EXPECT_TRUE(sounds->played.empty());
    }
}

// A name the skeleton lacks is answered with a neutral value: false, null, a duration of 0, or a
// call that leaves the track empty. Callers can use optional animations without asking
// hasAnimation() first.
TEST_F(SkeletalAnimationTest, UnknownNamesNeverFail) {
    auto display = chest();
    EXPECT_FALSE(display->hasAnimation("missing"));
    EXPECT_EQ(display->getAnimation("missing"), nullptr);
    EXPECT_EQ(display->getDuration("missing"), 0);
    EXPECT_DOUBLE_EQ(display->getDuration("idle"), 1);
    display->play("missing");
    display->queue("missing");
    display->setToFrame("missing");
    EXPECT_EQ(display->state().getCurrent(0), nullptr);
    // Nothing will ever play under this name, so both promises are already resolved without the
    // clock moving. Code that chains on them goes on at once instead of waiting for good.
    auto then = display->then("missing");
    auto after = display->after("missing");
    EXPECT_TRUE(then.resolved());
    EXPECT_TRUE(after.resolved());
    EXPECT_EQ(display->tween({"missing"})->totalTime(), 0);
}

TEST_F(SkeletalAnimationTest, EnablingRegistersOnceOnTheClock) {
    auto display = chest();
    // Counted after chest(), so that the difference comes from enabling alone. The second
    // setEnabled(true) must not add another entry, or the display would be advanced twice per
    // frame.
    const std::size_t before = loop.loop().juggler().size();
    display->setEnabled(true);
    display->setEnabled(true);
    EXPECT_EQ(loop.loop().juggler().size(), before + 1);
    EXPECT_TRUE(display->isOnClock());
    display->setEnabled(false);
    EXPECT_FALSE(display->isOnClock());
    EXPECT_FALSE(display->enabled());
}

TEST_F(SkeletalAnimationTest, SetToFramePosesTheFirstFrameWithoutEnabling) {
    // "idle" starts with the lid open at -100 degrees and the gem shown; the set-up pose has
    // the lid shut and no gem.
    auto display = chest();
    const int lidIndex = display->data().findBone("lid");
    const int gemIndex = display->data().findSlot("gem");
    // The indices are checked before the casts below: a negative one would turn into a huge
    // std::size_t.
    ASSERT_GE(lidIndex, 0);
    ASSERT_GE(gemIndex, 0);
    // These are references into the live skeleton, so the later checks see the new pose without
    // looking the bone and slot up again.
    const rt::Bone& lid = display->skeleton().bones()[static_cast<std::size_t>(lidIndex)];
    const rt::Slot& gem = display->skeleton().slots()[static_cast<std::size_t>(gemIndex)];
    EXPECT_EQ(lid.rotation, 0);
    EXPECT_EQ(gem.attachment, nullptr);

    display->setToFrame("idle");
    EXPECT_DOUBLE_EQ(lid.rotation, -100);
    ASSERT_NE(gem.attachment, nullptr);
    EXPECT_NEAR(lid.world.a, std::cos(-100 * std::numbers::pi / 180), 1e-9) << "world transforms recomputed";
    EXPECT_FALSE(display->enabled());
    EXPECT_FALSE(display->isOnClock());

    // Not advancing: the pose stays while time passes ("idle" would lift the gem meanwhile).
    const rt::Bone& gemBone = display->skeleton().bones()[static_cast<std::size_t>(display->data().findBone("gem"))];
    const double gemY = gemBone.world.ty;
    loop.advance(500);
    EXPECT_EQ(gemBone.world.ty, gemY);
}

TEST_F(SkeletalAnimationTest, OneShotPlaysDisableThemselvesOneTurnAfterCompleting) {
    for (const bool viaTween : {true, false}) {
        SCOPED_TRACE(viaTween ? "tweenAndDisable" : "playAndDisable");
        auto display = chest();
        std::optional<orvane::Promise<bool>> promise;
        if (viaTween)
            display->tweenAndDisable({"end"});
        else
            promise = display->playAndDisable("end");
        EXPECT_TRUE(display->enabled());
        // "end" lasts 400 ms: at 350 ms the display still runs, at 450 ms it has completed and has
        // had time for the turn in which it switches itself off.
        loop.advance(350);
        EXPECT_TRUE(display->enabled());
        loop.advance(100);
        EXPECT_FALSE(display->enabled());
        EXPECT_FALSE(display->isOnClock());
        if (promise) {
            EXPECT_TRUE(promise->resolved());
        }
    }
}

TEST_F(SkeletalAnimationTest, DisposingEndsClockSoundsAndAsset) {
    auto display = chest();
    display->setEnabled(true);
    display->play("open");
    // Disposed while "open" is still playing, before its sound event. The 600 ms that follow would
    // cover the whole animation, so a display left on the clock would show up as a recorded sound.
    display->dispose();
    EXPECT_FALSE(display->enabled());
    EXPECT_FALSE(display->isOnClock());
    EXPECT_EQ(display->asset, nullptr);
    loop.advance(600);
    EXPECT_TRUE(sounds->played.empty());
}

} // namespace
