// The story as a new player meets it: zone 1 of the village with its buildings behind the opening
// story and the hero landing there; the first start's introduction pointing at Play, then at the
// first task's row; the first task done (its two levels won), its paragraph played with the camera
// come down on the bakery; and the back key on the main screen asking once more before the game exits.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"
#include "orvane/multiplatform/device/DeviceAPIAndroid.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const std::string HERO = "hero\\skeleton#1";

// The ids of zone 1's entities whose views are on the screen now.
std::set<std::string> shownEntities(const road::Player& player, const match3::VTrackZone& zone) {
    std::set<const rt::DisplayObject*> shown;
    player.eachShown([&](rt::DisplayObject& object) { shown.insert(&object); });
    std::set<std::string> ids;
    for (const auto& ventity : zone.ventities)
        if (ventity->display && shown.count(ventity->display.get()))
            ids.insert(ventity->entity->id);
    return ids;
}

TEST(StoryRoad, ANewPlayerSeesTheVillageBehindTheOpeningStoryThenTheIntroduction) {
    road::GameData data;
    road::play(data, [&](road::Player& player) {
        road::acceptPrivacy(player);

        // The opening story's first line, over zone 1: the camera has come down on the hero, who
        // has landed on the village's path.
        player.waitForText(player.text("dialogues.c1_intro_1"));
        auto* track = player.findShown<match3::VTrack>();
        ASSERT_NE(track, nullptr) << "no track view behind the story";
        const auto zone = track->getVTrackZone("1");
        ASSERT_NE(zone, nullptr) << "zone 1 has no view";
        EXPECT_EQ(zone->ventities.size(), zone->zone->entities.size()) << "a view for each of zone 1's entities";
        const auto hero = zone->getVEntity(HERO);
        ASSERT_TRUE(hero && hero->display);
        player.waitUntil("the hero landed",
                         [&] { return hero->display->alpha() == 1 && hero->display->y() == hero->y - hero->z; });
        const std::set<std::string> seen = shownEntities(player, *zone);
        for (const std::string& id : {HERO, std::string("path#1"), std::string("fountain\\skeleton#1"),
                                      std::string("tree#1"), std::string("well#1")})
            EXPECT_TRUE(seen.count(id)) << id << " is not on the screen behind the story";
        // The fountain's water plays on behind the story: its pixels may differ from one run to the next.
        player.expectScreen("road_story_opening", {.channel = 8, .fraction = 0.006});

        road::readStory(player);

        // The introduction: Play, then the first task's row in the list it opens.
        player.waitForText(player.text("tutorial.play"));
        player.expectScreen("road_story_introduction_play");
        player.tapButton(player.text("lib.general.play"));
        player.waitForText(player.text("tutorial.tasks"));
        player.expectScreen("road_story_introduction_task");
        player.tapButton(player.text("lib.general.play"));
        player.waitForText(road::levelTitle(player, 1));
    });
}

TEST(StoryRoad, TheFirstTaskDonePlaysItsParagraphOnTheBakeryThenTheBackKeyTwiceExits) {
    road::GameData data;
    const int status = road::play(data, [&](road::Player& player) {
        road::acceptPrivacy(player);
        road::readStory(player);
        road::followIntroduction(player, 1);
        for (const int level : {1, 2}) {
            if (level > 1)
                player.waitForText(road::levelTitle(player, level));
            road::playFromPreview(player);
            ASSERT_EQ(road::playMoves(player), road::LevelEnd::won) << "level " << level;
            road::endWonLevel(player);
        }

        // The bakery's paragraph: the camera comes down on the bakery, rebuilt, before its first line.
        std::string line = player.text("dialogues.c1_bakery_1");
        // The line names the hero as the player knows him.
        const std::string mention = "@hero";
        ASSERT_NE(line.find(mention), std::string::npos);
        line.replace(line.find(mention), mention.size(), player.text("characters.hero"));
        player.waitForText(line);
        auto* track = player.findShown<match3::VTrack>();
        ASSERT_NE(track, nullptr) << "no track view behind the paragraph";
        const auto zone = track->getVTrackZone("1");
        ASSERT_NE(zone, nullptr);
        const auto bakery = zone->getVEntity("bakery#1");
        ASSERT_TRUE(bakery && bakery->display);
        EXPECT_EQ(bakery->entity->state.value("file", ""), "track\\images\\bakery") << "the bakery rebuilt";
        EXPECT_DOUBLE_EQ(track->vzonesLayer->scaleX(), track->referenceScale() * 1.5) << "the focus's zoom";
        const road::Spot spot = player.spotOf(*bakery->display, "the bakery");
        EXPECT_NEAR(spot.centre.x, 270, 2) << "the camera on the bakery";
        player.expectScreen("road_story_bakery", {.channel = 8, .fraction = 0.006}); // the fountain plays on
        road::readStory(player);

        // The list shows the tasks the paragraph opened; closed, the main screen.
        player.waitForText(player.text("tasks.title"));
        player.closeDialog();
        player.waitUntil("the main screen alone", [&] {
            return !player.findText(player.text("tasks.title")) &&
                   player.findButton(player.text("lib.general.play")).has_value();
        });
        player.hold(SDLK_ESCAPE); // the device's back key
        player.release(SDLK_ESCAPE);
        const std::string again = player.text("lib.general.pressAgainToExit");
        EXPECT_EQ(again, "Appuyez encore une fois pour quitter.");
        player.waitForText(again);
        // Pressed again a moment later, as a player does: the banner takes the second press once it
        // has been up a little while.
        player.frames(int(orvane::DeviceAPIAndroid::EXIT_READY_SECONDS * 60) + 1);
        player.hold(SDLK_ESCAPE); // the device's back key
        player.release(SDLK_ESCAPE);
        player.waitForExit();
    });
    EXPECT_EQ(status, 0);
    const auto successes = data.actions("level/success");
    ASSERT_EQ(successes.size(), 2u);
    EXPECT_EQ(successes[0]["level"], "001-0001 #1");
    EXPECT_EQ(successes[1]["level"], "001-0002 #2");
    // The bakery's task is done on the server, the fountain's still to do.
    const auto story = data.member()["data"]["story"];
    EXPECT_EQ(story["tasks"]["5"], true);
    EXPECT_EQ(story["tasks"]["6"], 0);
}

} // namespace
