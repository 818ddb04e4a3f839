/*
 * Gives the story tests what they share: loading the art the story draws, tapping on the stage,
 * building a dialogue step and reaching the layer that holds the views. Time moves only when a
 * helper advances the manual loop, so loading and tapping both drive it themselves. Assets have to
 * be loaded before a test shows anything that draws them.
 */
#include "storyview/support/StoryViewTest.h"

#include "match3/controller/assets/CAssets.h"
#include "match3/model/story/DataCharacters.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/OrvaneScene.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

namespace storyview_test {

namespace {

// In milliseconds, about one frame at 60 per second.
constexpr double FRAME_MS = 16;

} // namespace

StoryViewTest::StoryViewTest() = default;

// Returns true only if everything loaded. A rejected load is also reported as a test failure,
// while running out of time just gives false.
bool StoryViewTest::loadStoryAssets() {
    auto& assets = *app->cassets;
    std::vector<orvane::Promise<void>> loads;
    // The loads resolve to different types; dropping their values lets one vector hold them all.
    auto asVoid = [](auto promise) { return promise.then([](const auto&) {}); };
    loads.push_back(asVoid(assets.loadAtlas("dialogues", match3::CAssets::SC, match3::CAssets::EX)));
    // The atlas is requested once and its promise handed to each character's skeleton, with the id
    // as a prefix that keeps their names apart.
    auto characters = assets.loadAtlas(match3::CAssets::CHARACTERS, match3::CAssets::SC, match3::CAssets::EX);
    for (const std::string& id : match3::DataCharacters::ALL())
        loads.push_back(
            asVoid(assets.loadSkeletalOnAtlas(characters, match3::CAssets::characterSkeletalName(id), id + "/")));
    loads.push_back(asVoid(assets.loadSkeletalExport("animations/gift_round/skeleton")));
    auto all = testing_support::watch(orvane::Promise<void>::all(std::move(loads)));
    // Gives up after 400 × 5 = 2000 milliseconds, so a load that never settles can't hang the
    // test.
    for (int i = 0; i < 400 && !all->settled(); ++i)
        loop.advance(5);
    if (all->reason)
        ADD_FAILURE() << "story assets: " << all->reason->message();
    return all->value.has_value();
}

void StoryViewTest::tapAt(double x, double y) {
    // Both phases use the same touch id and the same point, which makes them a tap and not a drag.
    auto& touches = app->scene->instance()->touchProcessor();
    touches.enqueue(0, rt::TouchPhase::began, x, y);
    touches.enqueue(0, rt::TouchPhase::ended, x, y);
    loop.advance(FRAME_MS);
    loop.advance(FRAME_MS);
}

void StoryViewTest::tap(const rt::DisplayObject& object) {
    // Bounds in stage space already include every parent's position and scale, so the centre can
    // be tapped as it is.
    const rt::Rectangle bounds = object.getBounds(app->scene->instance()->stage().get());
    tapAt(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
}

std::shared_ptr<match3::StoryStepDialogue> StoryViewTest::dialogue(const std::string& key, const std::string& talking,
                                                                   std::vector<std::string> left,
                                                                   std::vector<std::string> right) {
    auto step = std::make_shared<match3::StoryStepDialogue>();
    step->key = key;
    step->talking = talking;
    step->left = std::move(left);
    step->right = std::move(right);
    return step;
}

std::shared_ptr<rt::DisplayObjectContainer> StoryViewTest::layer() const {
    // The cast to a reference throws std::bad_cast if the app's interface is of another type.
    return dynamic_cast<orvane::MiniGameUI&>(*app->ui).root()->layerViews;
}

} // namespace storyview_test
