/*
 * Covers the track's data model from the inside out: an entity's state and groups, the zone that
 * holds entities, the track that lists zones, and an asset's metrics. An entity carries a current
 * state, which update() changes, and an initial one, which backup() captures and toJSON() writes.
 * Several tests depend on that split, so the order of backup() and update() decides what they see.
 */
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"

#include <gtest/gtest.h>

namespace {

using match3::TrackAsset;
using match3::TrackEntity;
using orvane::Value;

TEST(TrackEntity, TheStoredStateKeepsOnlyAttributesInTheirOrder) {
    struct Case {
        const char* state;
        const char* json;
    };
    // Keys are written in a fixed order whatever the input order, and unknown ones such as texture
    // are dropped. Halves round up for x and y, so 10.5 gives 11 and -10.5 gives -10, and -0.4 is
    // written as 0, not -0; z is not rounded. The mode "repeat" is left out, and a state that is
    // no object gives an empty one.
    const Case cases[] = {
        {R"({"x":10.5,"y":-10.5,"z":2.5})", R"({"x":11,"y":-10,"z":2.5})"},
        {R"({"x":3,"y":-0.4})", R"({"x":3,"y":0})"},
        {R"({"am":"repeat","a":"idle"})", R"({"a":"idle"})"},
        {R"({"am":"once","a":"idle"})", R"({"a":"idle","am":"once"})"},
        {R"({"texture":"tree","asset":{},"trackAsset":1,"x":0})", R"({"x":0})"},
        {R"({"po":"fly","pi":"land","f":"y","l":2,"v":"n","file":"track\\images\\tree"})",
         R"({"file":"track\\images\\tree","v":"n","l":2,"f":"y","pi":"land","po":"fly"})"},
        {R"([1,2])", R"({})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrackEntity::getStateJSON(Value::parse(c.state)).dump(), c.json) << c.state;
    // A change of y counts as movement, but z alone does not.
    EXPECT_TRUE(TrackEntity::isMovementState(Value{{"y", 1}}));
    EXPECT_FALSE(TrackEntity::isMovementState(Value{{"z", 1}}));
}

TEST(TrackEntity, ItsJSONHoldsTheIdTheInitialStateAndItsGroups) {
    TrackEntity entity;
    entity.id = "tree#2";
    entity.state = Value{{"file", "track\\images\\tree"}, {"x", 10.4}};
    entity.backup();
    // Comes after backup(), so 500 changes the current state alone and the JSON still holds the
    // initial 10.4, rounded to 10.
    entity.update(Value{{"x", 500}});
    EXPECT_EQ(entity.toJSON().dump(), R"({"i":"tree#2","s":{"file":"track\\images\\tree","x":10}})");
    std::vector<std::string> groups{"market"};
    entity.setGroups(&groups);
    EXPECT_EQ(entity.toJSON().dump(), R"({"i":"tree#2","s":{"file":"track\\images\\tree","x":10},"g":"market"})");
    // One group is written as a plain string, several as an array, so a reader has to accept both.
    groups = {"market", "square"};
    entity.setGroups(&groups);
    EXPECT_EQ(entity.toJSON()["g"], (Value{"market", "square"}));
    EXPECT_TRUE(entity.inGroup("square"));
    EXPECT_FALSE(entity.inGroup("squar"));
    // The file group is the part of the id before "#"; an id without one has no file group.
    EXPECT_EQ(entity.groupFile(), "tree");
    entity.id = "tree";
    EXPECT_EQ(entity.groupFile(), "");
}

// A reader fills the defaults in again, so the zone's document leaves them out, and the empty
// choice with them; a story step's state keeps them (it sets them).
TEST(TrackEntity, ItsJSONLeavesOutTheDefaultsAndEmptyChoices) {
    struct Case {
        const char* state;
        const char* json;
    };
    // Rounding comes before the comparison with the defaults, so y 0.2 and x -0.4 both become 0
    // and disappear. A layer of -1 is not the default and stays.
    const Case cases[] = {
        {R"({"file":"f","x":0,"y":0.2,"z":0,"l":0,"v":"y","f":"n","a":"none","am":"repeat"})", R"({"file":"f"})"},
        {R"({"file":"f","v":"n","x":-0.4,"y":12,"z":3,"l":-1,"f":"y","a":"idle"})",
         R"({"file":"f","v":"n","y":12,"z":3,"l":-1,"f":"y","a":"idle"})"},
        {R"({"file":"f","a":null,"pi":"swap","po":null})", R"({"file":"f","pi":"swap"})"},
    };
    for (const Case& c : cases) {
        TrackEntity entity;
        entity.id = "f#1";
        entity.state = Value::parse(c.state);
        entity.backup();
        EXPECT_EQ(entity.toJSON()["s"].dump(), c.json) << c.state;
    }
    EXPECT_EQ(TrackEntity::getStateJSON(Value::parse(R"({"v":"y","x":0})")).dump(), R"({"v":"y","x":0})");
}

TEST(TrackEntity, SetGroupsDropsEmptyEntriesAndTrims) {
    TrackEntity entity;
    std::vector<std::string> list{"a", "", " b "};
    entity.setGroups(&list);
    EXPECT_EQ(entity.groups, (std::vector<std::string>{"a", "b"}));
    // Empty entries are removed from the caller's list as well, but trimming touches just the
    // entity's own copy, so " b " keeps its spaces here.
    EXPECT_EQ(list, (std::vector<std::string>{"a", " b "})) << "the empty entries leave the given list";
    std::vector<std::string> none;
    // An empty list and a null pointer both end as nullopt, so there is one form for "no groups"
    // and no "g" is written.
    entity.setGroups(&none);
    EXPECT_EQ(entity.groups, std::nullopt);
    entity.setGroups(nullptr);
    EXPECT_EQ(entity.groups, std::nullopt);
    EXPECT_FALSE(entity.inGroup(""));
    EXPECT_FALSE(entity.toJSON().contains("g"));
}

TEST(TrackEntity, RestoreAndBackupMoveBetweenTheTwoStates) {
    TrackEntity entity;
    entity.state = Value{{"file", "f"}, {"x", 1}, {"y", 2}, {"a", "none"}};
    entity.backup();
    entity.update(Value{{"x", 50}, {"am", "once"}, {"a", "jump"}});
    // Restoring copies the initial keys over the current ones and removes nothing, so "am", which
    // the initial state never had, stays "once".
    entity.restore();
    EXPECT_EQ(entity.state.dump(), R"({"file":"f","x":1,"y":2,"a":"none","am":"once"})")
        << "keys the initial state lacks keep their values";

    entity.update(Value{{"x", 7}, {"z", 3}, {"v", "n"}});
    // Takes over x, y and z but not v, so a position can be saved without making a hidden state
    // permanent.
    entity.backupPosition();
    EXPECT_EQ(entity.stateInitial().dump(), R"({"file":"f","x":7,"y":2,"a":"none","z":3})");
    // A coordinate missing from the current state is removed from the initial one too, rather than
    // keeping its old 3.
    entity.state.erase("z");
    entity.backupPosition();
    EXPECT_FALSE(entity.stateInitial().contains("z"));
}

TEST(TrackEntity, OnlyALastComponentSkeletonIsSkeletal) {
    struct Case {
        const char* path;
        bool skeletal;
    };
    // Both separators count, even mixed in one path. The last component must be exactly "skeleton"
    // with a path before it, so an added extension or a bare "skeleton" does not qualify.
    const Case cases[] = {
        {"track\\skeletal\\fox\\skeleton", true},
        {"track/skeletal/fox/skeleton", true},
        {"track/skeletal\\fox\\skeleton", true},
        {"track\\skeletal\\fox\\skeleton.json", false},
        {"track\\skeletal\\skeleton\\fox", false},
        {"skeleton", false},
        {"skeleton\\", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrackEntity::isSkeletalFile(c.path), c.skeletal) << c.path;
        TrackEntity entity;
        entity.state = Value{{"file", c.path}};
        EXPECT_EQ(entity.isSkeletal(), c.skeletal) << c.path;
        // Whatever is not skeletal counts as an image, even an empty path.
        EXPECT_EQ(entity.isImage(), !c.skeletal) << c.path;
    }
}

TEST(Track, ZoneIdsSortAsTextAndNewIdsFollowTheLargestNumber) {
    match3::Track track;
    EXPECT_EQ(track.getNewZoneId(), "1");
    std::vector<std::shared_ptr<match3::TrackZone>> zones;
    for (const char* id : {"1", "2", "10", "intro"}) {
        auto zone = std::make_shared<match3::TrackZone>();
        zone->id = id;
        zones.push_back(zone);
        track.addZone(zone);
    }
    // Ids compare as text, so "10" comes before "2". The new id goes by number instead: the
    // largest is 10, "intro" is skipped, and the result is 11.
    EXPECT_EQ(track.zoneIds, (std::vector<std::string>{"1", "10", "2", "intro"}));
    EXPECT_EQ(track.getNewZoneId(), "11");
    EXPECT_EQ(track.getZone("10"), zones[2]);
    EXPECT_EQ(track.getZone("3"), nullptr);
    // Renaming does not sort again: "9" takes the place of "1" at the front, and the lookup
    // follows the new id.
    track.setZoneId(*zones[0], "9");
    EXPECT_EQ(track.zoneIds, (std::vector<std::string>{"9", "10", "2", "intro"})) << "renamed in place";
    EXPECT_EQ(track.getZone("9"), zones[0]);

    match3::Track words;
    auto zone = std::make_shared<match3::TrackZone>();
    zone->id = "intro";
    words.addZone(zone);
    EXPECT_EQ(words.getNewZoneId(), "1");

    // A configuration's whole list at once sorts the same, keeping the zones in their order.
    match3::Track listed;
    // These are the same zone objects, so the first one already carries the id "9". The ids are
    // sorted while the zones keep the given order, so an index in one list does not fit the other.
    listed.addZones(zones);
    EXPECT_EQ(listed.zoneIds, (std::vector<std::string>{"10", "2", "9", "intro"}));
    EXPECT_EQ(listed.zones, zones);
    listed.addZones({zone});
    EXPECT_EQ(listed.zoneIds, (std::vector<std::string>{"10", "2", "9", "intro", "intro"}));
    // The null entry must be found before anything is added: the valid zone ahead of it is not
    // kept, and the count stays at four plus one.
    EXPECT_THROW(listed.addZones({zone, nullptr}), std::logic_error);
    EXPECT_EQ(listed.zones.size(), 5u) << "a list with a null zone adds none of it";
}

TEST(TrackZone, EntitiesKnowTheirZoneWhileInIt) {
    auto entity = std::make_shared<TrackEntity>();
    {
        // The inner block ends the zone's life while the entity lives on, so the zone's destructor
        // has to clear the entity's pointer or it would dangle.
        match3::TrackZone zone;
        zone.addEntity(entity);
        EXPECT_EQ(entity->zone, &zone);
        zone.removeEntity(*entity);
        EXPECT_EQ(entity->zone, nullptr);
        EXPECT_TRUE(zone.entities.empty());
        zone.addEntity(entity);
    }
    EXPECT_EQ(entity->zone, nullptr) << "a zone that goes leaves no link behind";
}

TEST(TrackAsset, MetricsAreWrittenWithoutTheirDefaults) {
    TrackAsset asset;
    EXPECT_EQ(asset.toJSON().dump(), "{}");
    EXPECT_EQ(asset.signalChanged, nullptr);
    asset.w = 300;
    asset.h = 200;
    asset.tY = -12;
    EXPECT_EQ(asset.toJSON().dump(), R"({"w":300,"h":200,"tY":-12})");
    asset.s = 0.5;
    asset.tX = 4;
    EXPECT_EQ(asset.toJSON().dump(), R"({"w":300,"h":200,"s":0.5,"tX":4,"tY":-12})");
    // The signal exists just when the constructor is asked for it; a plain asset has a null one.
    EXPECT_NE(TrackAsset(true).signalChanged, nullptr);
}

} // namespace
