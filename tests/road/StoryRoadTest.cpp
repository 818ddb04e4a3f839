// The story as a new player meets it: zone 1 of the village with its buildings behind the opening
// story and the hero landing there; the first start's introduction pointing at Play, then at the
// first task's row.
#include "road/support/Road.h"
#include "road/support/Steps.h"

#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"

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

} // namespace
