/*
 * Takes the chest skeleton from the built asset pack, reads it with its atlas and plays it without
 * a screen. Page, atlas, attachment loader and reader are set up in that order, each needing the
 * one before. The first half checks the data that was read; the second half advances a display by
 * hand and records the events and completions its listeners receive.
 */
#include "assetgen/AssetPack.h"
#include "common/FolderAttachmentLoader.h"
#include "common/ManualLoop.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/skeleton/SkeletonDisplay.h"
#include "runtime/skeleton/SkeletonReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The readers take strings, while the pack holds bytes.
std::string text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

} // namespace

// The animation names are compared as a list, so their order in the file counts as well as their
// presence.
TEST(TestSkeletonTest, TheChestReadsWithItsAnimationsEventsAndPictures) {
    testing_support::ManualLoop loop;
    auto renderer = std::make_shared<rt::NullRenderer>();
    const auto files = assetgen::AssetPack::build();
    auto page =
        rt::Texture::fromBitmapData(rt::BitmapCodec::decode(files.at("SD/skeletons/chest.png")), {}, nullptr, renderer);
    auto atlas = std::make_shared<rt::TextureAtlas>(page, text(files.at("SD/skeletons/chest.xml")));
    // The pack's skeleton names its pictures by file; the atlas holds them under the folder "chest/".
    testing_support::FolderAttachmentLoader loader(atlas, "chest/");
    const auto data = rt::SkeletonReader(loader).read(text(files.at("SD/skeletons/chest.json")));

    std::vector<std::string> names;
    for (const auto& a : data->animations)
        names.push_back(a->name());
    EXPECT_EQ(names, (std::vector<std::string>{"open", "end", "idle", "anim"}));
    ASSERT_NE(data->findEvent("sound_click"), nullptr);
    ASSERT_NE(data->findEvent("click"), nullptr);
    // at(0) throws if the animation has no events, so an empty timeline fails here rather than
    // being read out of bounds.
    EXPECT_EQ(data->findAnimation("open")->events.at(0).data->name, "sound_click");

    // Played as the later utilities do: "anim" loops with a plain event each pass, and "open"
    // asks for its sound once.
    auto display = std::make_shared<rt::SkeletonDisplay>(data);
    // Both listeners are added before any animation is set, so nothing that happens from the start
    // is missed.
    std::vector<std::string> events;
    display->state().onEvent.add([&](int, const rt::SkeletonEvent& e) { events.push_back(e.data->name); });
    int completions = 0;
    display->state().onComplete.add([&](const rt::TrackEntry&) { ++completions; });
    display->state().setAnimation(0, "anim", true);
    const double loopTime = data->findAnimation("anim")->duration();
    // One step covering 2.75 passes: passes one and two complete, giving 2 completions, and the
    // third is under way. Its click comes before three quarters of the pass, giving 3 clicks. This
    // also shows that a long step does not skip the events in between.
    display->advanceTime(loopTime * 2.75);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"click", "click", "click"}));
    // Drops the three clicks, so that the next comparison sees what "open" sends.
    events.clear();
    display->state().setAnimation(0, "open", false);
    // Advancing by exactly the duration must still deliver the event, and because the animation
    // does not loop, it arrives once.
    display->advanceTime(data->findAnimation("open")->duration());
    EXPECT_EQ(events, std::vector<std::string>{"sound_click"});
}
