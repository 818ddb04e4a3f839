// The story library's factory entries: the main screen's track view is the one the track
// view-controller moves and its overlay the one the story player drives, and an app whose
// view-controllers are of another kind stops at the start instead of showing a track nobody moves.
#include "match3/controller/story/StoryFactories.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/NullVCStory.h"
#include "match3/controller/app/seams/NullVCTrack.h"
#include "match3/view/story/dialogue/VDialogue.h"
#include "match3/viewcontroller/story/VCStory.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "pwk/viewcontroller/story/VCStoryPWK.h"
#include "pwk/viewcontroller/story/VCTasksPWK.h"
#include "storyplay/support/StoryAppTest.h"

#include <gtest/gtest.h>

namespace {

class StoryFactoriesTest : public story_testing::StoryAppTest {};

// The track view is checked on the shipped program (its views need the asset pack).
TEST_F(StoryFactoriesTest, TheEditionsTableHasItsStoryPlayerWhichDrivesTheOverlayOnScreen) {
    match3::CMainFactories table;
    match3::StoryFactories::addEditionTo(table);
    makeApp(table);
    EXPECT_TRUE(std::dynamic_pointer_cast<pwk::VCStoryPWK>(app->vcstory));
    const auto dialogue = app->createVDialogue();
    ASSERT_TRUE(std::dynamic_pointer_cast<match3::VDialogue>(dialogue.view()));
    EXPECT_EQ(dialogue.view(), match3::VCStory::of(*app).vdialogue);
    const auto tasks = table.vcTasks(*app);
    EXPECT_TRUE(std::dynamic_pointer_cast<pwk::VCTasksPWK>(tasks));
    tasks->dispose();
}

TEST_F(StoryFactoriesTest, ViewControllersOfAnotherKindStopTheStartAtTheViews) {
    match3::CMainFactories table;
    match3::StoryFactories::addTo(table);
    table.vcTrack = [](match3::CMain&) { return std::make_shared<match3::NullVCTrack>(); };
    table.vcStory = [](match3::CMain&) { return std::make_shared<match3::NullVCStory>(); };
    makeApp(table);
    EXPECT_THROW(app->createVTrack(), std::logic_error);
    EXPECT_THROW(app->createVDialogue(), std::logic_error);
}

} // namespace
