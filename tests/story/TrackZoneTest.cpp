/*
 * Exercises a zone as the owner of its entities: lookup by id, group and file group, changes of
 * height, restoring and writing. The zone keeps its entities in a list, which sets their order,
 * and in a map by id, and both have to agree after an add or a remove. Restoring and height
 * changes start from each entity's initial state, so the entity() helper backs up every entity it
 * makes.
 */
#include "match3/model/track/TrackZone.h"
#include "match3/model/track/TrackEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using match3::TrackEntity;
using match3::TrackZone;
using orvane::Value;

std::shared_ptr<TrackEntity> entity(const std::string& id, const char* state,
                                    std::optional<std::vector<std::string>> groups = std::nullopt) {
    auto made = std::make_shared<TrackEntity>();
    made->id = id;
    made->state = Value::parse(state);
    made->groups = std::move(groups);
    // Has to follow the assignment of the state: restore(), setHeight() and toJSON() work from the
    // initial state captured here.
    made->backup();
    return made;
}

std::vector<std::string> ids(const std::vector<std::shared_ptr<TrackEntity>>& list) {
    std::vector<std::string> out;
    for (const auto& each : list)
        out.push_back(each->id);
    return out;
}

TEST(TrackZone, StartsUnloadedWithTheDefaultColour) {
    const TrackZone zone("2", "Harbour", 2160);
    EXPECT_EQ(zone.id, "2");
    EXPECT_EQ(zone.name, "Harbour");
    EXPECT_EQ(zone.height, 2160u);
    EXPECT_EQ(zone.color, 0xCCCCCCu);
    EXPECT_FALSE(zone.isLoaded);
    EXPECT_FALSE(zone.isPlaceholder);
    // The colour is written as a decimal number: 0xCCCCCC is 13421772.
    EXPECT_EQ(zone.toJSON().dump(), R"({"id":"2","height":2160,"color":13421772,"entities":[]})");
}

TEST(TrackZone, FindsEntitiesByIdGroupAndFileGroup) {
    TrackZone zone("1", "", 1440);
    zone.addEntity(entity("tree#1", R"({"x":1})", std::vector<std::string>{"park"}));
    zone.addEntity(entity("tree#3", R"({"x":3})", std::vector<std::string>{"park", "north"}));
    zone.addEntity(entity("well", R"({"x":5})"));
    zone.addEntity(entity("lamp#1", R"({"x":7})", std::vector<std::string>{"north"}));

    // The lowest free number from 1 up is taken, so the gap between tree#1 and tree#3 gives
    // tree#2, not tree#4.
    EXPECT_EQ(zone.getAvailableId("tree"), "tree#2");
    EXPECT_EQ(zone.getAvailableId("lamp"), "lamp#2");
    EXPECT_EQ(zone.getAvailableId("bench"), "bench#1");
    EXPECT_EQ(zone.getEntity("tree#3"), zone.entities[1]);
    EXPECT_EQ(zone.getEntity("tree#2"), nullptr);
    EXPECT_EQ(ids(zone.getEntitiesByGroup("park")), (std::vector<std::string>{"tree#1", "tree#3"}));
    EXPECT_EQ(ids(zone.getEntitiesByGroup("north")), (std::vector<std::string>{"tree#3", "lamp#1"}));
    EXPECT_EQ(ids(zone.getEntitiesByGroupFile("tree")), (std::vector<std::string>{"tree#1", "tree#3"}));
    EXPECT_EQ(ids(zone.getEntitiesByGroupFile("")), (std::vector<std::string>{"well"})) << "no \"#\", no file group";
    auto groups = zone.getAllGroupsUsed();
    // Sorted first so that the check does not depend on the order in which the groups are
    // returned.
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(groups, (std::vector<std::string>{"north", "park"}));

    zone.removeEntity(*zone.entities[0]);
    EXPECT_EQ(zone.getAvailableId("tree"), "tree#1") << "a removed id is free again";
    EXPECT_FALSE(zone.entitiesById.contains("tree#1"));
}

TEST(TrackZone, RemovingOneOfTwoEntitiesWithOneIdKeepsTheOthersEntry) {
    TrackZone zone;
    auto first = entity("tree#1", "{}");
    auto copy = entity("tree#1", "{}");
    zone.addEntity(first);
    zone.addEntity(copy);
    // Both entities share one map entry. Removing the first must not erase it by id alone, or the
    // copy would still be in the list but no longer be found.
    zone.removeEntity(*first);
    EXPECT_EQ(zone.entitiesById.at("tree#1"), copy);
    EXPECT_EQ(zone.getEntity("tree#1"), copy);
}

TEST(TrackZone, ATallerZoneMovesEveryEntityDownAndDropsWhatTheStoryChanged) {
    TrackZone zone("1", "", 1440);
    zone.addEntity(entity("tree#1", R"({"file":"track\\images\\tree","x":300,"y":1000,"z":20,"v":"y"})"));
    zone.addEntity(entity("lamp#1", R"({"file":"track\\images\\lamp","x":50,"y":0,"z":0})"));
    // Stands for what a story does to an entity: it changes the current state and leaves the
    // initial one alone.
    zone.entities[0]->update(Value::parse(R"({"x":900,"y":10,"v":"n"})"));

    // Each y moves by the height difference, 1540 - 1440 = 100, counted from the initial state:
    // 1000 becomes 1100, and the story's y of 10 is discarded along with its x and v.
    zone.setHeight(1540);
    EXPECT_EQ(zone.height, 1540u);
    EXPECT_EQ(zone.entities[0]->state,
              Value::parse(R"({"file":"track\\images\\tree","x":300,"y":1100,"z":20,"v":"y"})"));
    EXPECT_EQ(zone.entities[0]->stateInitial(), zone.entities[0]->state);
    EXPECT_EQ(zone.entities[1]->stateInitial()["y"], 100);
    EXPECT_EQ(zone.entities[1]->stateInitial()["x"], 50);

    // An unchanged height must return early, since even a shift by 0 would reset the story's
    // changes.
    zone.entities[0]->update(Value::parse(R"({"y":5})"));
    zone.setHeight(1540);
    EXPECT_EQ(zone.entities[0]->state["y"], 5) << "the same height changes nothing";
    // A lower zone moves entities back up by the same 100, so the two changes cancel out.
    zone.setHeight(1440);
    EXPECT_EQ(zone.entities[0]->state["y"], 1000);
}

TEST(TrackZone, RestoreBringsBackTheInitialStateAndKeepsWhatItLacks) {
    TrackZone zone;
    zone.addEntity(entity("hero#1", R"({"x":10,"a":"none"})"));
    zone.entities[0]->update(Value::parse(R"({"x":90,"a":"wave","am":"once","pi":"fly"})"));
    zone.restore();
    // The initial x and a return, while "am" and "pi", which the initial state lacks, keep what
    // the update set.
    EXPECT_EQ(zone.entities[0]->state, Value::parse(R"({"x":10,"a":"none","am":"once","pi":"fly"})"));
}

TEST(TrackZone, WritesItsDocumentWithEveryEntityInOrder) {
    TrackZone zone("3", "", 1024);
    zone.color = 0x102030;
    zone.addEntity(entity("b#1", R"({"file":"f","x":1.6})"));
    zone.addEntity(entity("a#1", R"({"file":"g"})", std::vector<std::string>{"x", "y"}));
    // Entities are written in the order they were added, not by id, so b#1 stays ahead of a#1. The
    // x of 1.6 rounds to 2, and 0x102030 becomes 1056816.
    EXPECT_EQ(zone.toJSON().dump(),
              R"({"id":"3","height":1024,"color":1056816,"entities":[{"i":"b#1","s":{"file":"f","x":2}},)"
              R"({"i":"a#1","s":{"file":"g"},"g":["x","y"]}]})");
}

} // namespace
