// The skeletal entity view: its auto cycle from the skeleton's animation names, the idle repeats,
// plays once or looping, and the skeleton disabled whenever it shows nothing.
#include "match3/view/story/track/VTrackEntitySkeletal.h"

#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackZone.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "runtime/skeleton/AnimationState.h"
#include "runtime/skeleton/AttachmentLoader.h"
#include "runtime/skeleton/SkeletonReader.h"
#include "storyview/support/TrackViewTest.h"

#include <gtest/gtest.h>

namespace {

using match3::VTrackEntitySkeletal;
using storyview_test::TrackViewTest;
using Choices = std::vector<std::vector<std::string>>;

// Skeletons of bones only: no pictures to load.
class NoPictures : public rt::AttachmentLoader {
public:
    // Null tells the reader that there is no attachment. The documents built below contain only
    // bones, so no slot has to be filled.
    std::shared_ptr<rt::RegionAttachment> newRegionAttachment(const rt::Skin&, const std::string&,
                                                              const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<rt::MeshAttachment> newMeshAttachment(const rt::Skin&, const std::string&,
                                                          const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<rt::BoundingBoxAttachment> newBoundingBoxAttachment(const rt::Skin&, const std::string&) override {
        return nullptr;
    }
};

// Writes a small skeleton document and reads it back through the real reader. Each animation has a
// single key at time 0 on the only bone, so its length comes from the given duration and nothing
// moves. An empty list gives a skeleton without animations.
std::shared_ptr<const rt::SkeletonData> skeletonOf(const std::vector<std::pair<std::string, double>>& animations) {
    orvane::Value doc = {{"version", 1}, {"bones", orvane::Value::array({{{"name", "root"}}})}};
    orvane::Value list = orvane::Value::array();
    for (const auto& [name, duration] : animations)
        list.push_back({{"name", name},
                        {"duration", duration},
                        {"bones", {{"root", {{"rotate", orvane::Value::array({{{"time", 0}, {"angle", 0}}})}}}}}});
    doc["animations"] = list;
    NoPictures loader;
    return rt::SkeletonReader(loader).read(doc.dump());
}

class TrackEntitySkeletal : public TrackViewTest {
protected:
    TrackEntitySkeletal() : view(trackView(trackOf({shown}))) {}

    // Prepares everything by hand before the view joins the zone: first setup, then the seed, then
    // both assets. Adding the view starts it, so a seed or asset set later would miss the first
    // choice of animation.
    std::shared_ptr<VTrackEntitySkeletal> make(orvane::Value state,
                                               const std::vector<std::pair<std::string, double>>& animations) {
        state["file"] = "track\\skeletal\\dog\\skeleton";
        auto e = entity(*shown, "dog#" + std::to_string(++made), std::move(state));
        auto v = std::make_shared<VTrackEntitySkeletal>(app.get());
        v->setup(e);
        // A fixed seed makes the choice of idle variants and the number of repeats the same on
        // each run.
        v->random.seed(3);
        v->assets.asset = std::make_shared<orvane::SkeletalAsset>(e->file(), skeletonOf(animations));
        v->assets.trackAsset = asset(300, 300);
        vzone().addVEntity(v);
        return v;
    }
    // The entity is updated first, because the view reads its new state from there. The same
    // change is then passed on to tell the view what is different.
    static void change(VTrackEntitySkeletal& v, const orvane::Value& state) {
        v.entity->update(state);
        v.applyChange(state);
    }
    // The lengths set the waits in the tests: walk ends at 0.5 s and jump at 0.4 s. The second
    // idle variant comes first, and the cycle keeps that order inside its choice.
    const std::vector<std::pair<std::string, double>> dog{
        {"walk", 0.5}, {"idle#2", 0.2}, {"idle#1", 0.2}, {"jump", 0.4}};

    std::shared_ptr<match3::TrackZone> shown = zone("1", 2048);
    std::shared_ptr<match3::VTrack> view;
    int made = 0;
    match3::VTrackZone& vzone() { return *view->vzones.front(); }
};

TEST(TrackEntitySkeletalCycle, BasesSortAsTextAndVariantsOfOneBaseFormOneChoice) {
    struct Case {
        std::vector<std::string> names;
        Choices cycle;
    };
    // The base is the text before the last "#", so "a#b#1" belongs to "a#b", and a plain "idle"
    // joins "idle#1". Bases sort by character code, which puts "Z" before "a", while the variants
    // keep the order in which they were given.
    const Case cases[] = {
        {{"walk", "idle#2", "idle#1", "jump"}, {{"idle#2", "idle#1"}, {"jump"}, {"walk"}}},
        {{"wave#1"}, {{"wave#1"}}},
        {{"run", "idle", "idle#1"}, {{"idle", "idle#1"}, {"run"}}},
        {{"a#b#1", "a#b#2", "Z"}, {{"Z"}, {"a#b#1", "a#b#2"}}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VTrackEntitySkeletal::parseAnimations(c.names), c.cycle) << c.names.size();
}

TEST_F(TrackEntitySkeletal, AutoRunsThroughTheCycleRepeatingIdleTwoToTwelveTimes) {
    auto v = make({{"a", "auto"}}, dog);
    EXPECT_DOUBLE_EQ(v->display->scaleX(), 0.5);
    ASSERT_EQ(v->animationChoices, (Choices{{"idle#2", "idle#1"}, {"jump"}, {"walk"}}));
    std::vector<std::string> started;
    std::vector<int> idleRuns;
    // A completion comes at the end of each loop, so a repeated idle reports its name several
    // times. The same idle name twice running lengthens the current run, and any other idle name
    // opens a new one.
    v->skeleton->state().onComplete.add([&](const rt::TrackEntry& e) {
        const std::string name = e.animation().name();
        if (name.rfind("idle", 0) == 0 && !started.empty() && started.back() == name)
            ++idleRuns.back();
        else if (name.rfind("idle", 0) == 0)
            idleRuns.push_back(1);
        started.push_back(name);
    });
    // Completions in order: each idle run is one variant several times over.
    EXPECT_TRUE(v->skeleton->enabled());
    // The idle choice sorts first, so the cycle opens with one of its variants.
    EXPECT_EQ(v->animationCurrent.rfind("idle#", 0), 0u);
    // This plays 30 s. A round lasts about 12 x 0.2 + 0.4 + 0.5 = 3.3 s at the longest, so several
    // rounds fit in whatever the random numbers are.
    for (int i = 0; i < 3000; ++i)
        run(0.01);
    // Drops the variant number and joins neighbours with the same base: idle#2, idle#2, jump
    // becomes idle, jump. What is left is the order of the cycle without its repeats.
    std::vector<std::string> bases;
    for (const auto& name : started) {
        const std::string base = name.substr(0, name.find('#'));
        if (bases.empty() || bases.back() != base)
            bases.push_back(base);
    }
    ASSERT_GE(bases.size(), 4u);
    for (std::size_t i = 0; i + 1 < bases.size(); ++i) {
        const std::string next = bases[i] == "idle" ? "jump" : bases[i] == "jump" ? "walk" : "idle";
        EXPECT_EQ(bases[i + 1], next) << i;
    }
    ASSERT_GE(idleRuns.size(), 2u);
    // The last run is left out because the 30 s may end in the middle of it, with fewer than two
    // idles counted. The first is left out too.
    for (std::size_t i = 1; i + 1 < idleRuns.size(); ++i) {
        EXPECT_GE(idleRuns[i], 2);
        EXPECT_LE(idleRuns[i], 12);
    }
}

TEST_F(TrackEntitySkeletal, ANamedAnimationPlaysOnceOrLoopsAndWhatShowsNothingDisablesTheSkeleton) {
    auto v = make({{"a", "jump"}, {"am", "once"}}, dog);
    ASSERT_TRUE(v->promise);
    EXPECT_TRUE(v->skeleton->enabled());
    // The jump takes 0.4 s, so it is over. Disabling the skeleton then saves its updates while the
    // last pose stays on view.
    run(0.5);
    EXPECT_FALSE(v->skeleton->enabled()) << "once: the last pose held";

    change(*v, {{"a", "walk"}, {"am", "repeat"}});
    // Read after the change, so it belongs to the repeating walk and not to the jump before it. A
    // loop has no end, so the promise resolves after the first pass of 0.5 s.
    auto first = v->promise;
    bool looped = false;
    first->then([&looped](bool) { looped = true; });
    run(0.6);
    EXPECT_TRUE(looped) << "resolves at the end of the first loop";
    EXPECT_TRUE(v->skeleton->enabled());

    struct Case {
        orvane::Value state;
    };
    // Three ways to show nothing: no animation asked for, a name the skeleton does not have, and
    // an entity made invisible while its animation is valid.
    for (const orvane::Value& state :
         {orvane::Value{{"a", "none"}}, orvane::Value{{"a", "sit"}}, orvane::Value{{"a", "walk"}, {"v", "n"}}}) {
        // Starts a visible walk again before each case, so the skeleton is known to be enabled and
        // it is the next change that disables it.
        change(*v, {{"a", "walk"}, {"am", "repeat"}, {"v", "y"}});
        ASSERT_TRUE(v->skeleton->enabled());
        change(*v, state);
        EXPECT_FALSE(v->skeleton->enabled()) << state.dump();
    }

    auto empty = make({{"a", "auto"}}, {});
    EXPECT_FALSE(empty->skeleton->enabled()) << "no animation at all";
    // An animation of length 0 is a pose. It needs no updates once applied, so the skeleton is
    // disabled although the name was found.
    auto still = make({{"a", "pose"}}, {{"pose", 0}});
    EXPECT_FALSE(still->skeleton->enabled()) << "an animation without length";
}

TEST_F(TrackEntitySkeletal, AWaitingInTransitionEndsWithTheAnimationOrItsCancellation) {
    auto v = make({{"a", "walk"}, {"am", "once_wait"}, {"v", "y"}}, dog);
    bool in = false;
    // The last argument makes the transition wait for the entity's own animation too. The walk
    // lasts 0.5 s, so the promise is still open at 0.45 s and resolved at 0.55 s.
    v->playIn("swap", false, 0, true).then([&in](bool) { in = true; });
    run(0.45);
    EXPECT_FALSE(in) << "the swap is over, the walk is not";
    run(0.1);
    EXPECT_TRUE(in);

    change(*v, {{"a", "walk"}, {"am", "once_wait"}});
    bool cancelled = false;
    v->playIn("swap", false, 0, true).then([&cancelled](bool) { cancelled = true; });
    // Replacing the walk means its end will not come. The waiting transition has to resolve all
    // the same, or whoever waits for it would be stuck.
    change(*v, {{"a", "jump"}, {"am", "once"}});
    run(0.55);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(v->isCompatibleWith({{"file", "track\\skeletal\\dog\\skeleton"}}));
    // Another skeleton needs a new view, unlike a picture view, which can swap its texture. A
    // change that names the same file or no file keeps this one.
    EXPECT_FALSE(v->isCompatibleWith({{"file", "track\\skeletal\\cat\\skeleton"}}));
    EXPECT_FALSE(v->isCompatibleWith({{"file", "track\\images\\dog"}}));
    EXPECT_TRUE(v->isCompatibleWith({{"x", 3}}));
}

} // namespace
