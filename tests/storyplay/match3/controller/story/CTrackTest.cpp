/*
 * Covers the track controller from the zone list down to single entities: loading a zone by
 * request, building it from its document, naming and copying entities, and listing the images a
 * zone needs. The zone configuration must be set first, through loadStart or setZonesData, because
 * loadZone fills the zones already listed there and rejects ids that are not. Tests of building
 * skip the requests and pass a document and a local zone straight to buildZone. Warnings are part
 * of the checked behaviour, so many tests count log entries as well as results.
 */
#include "match3/controller/story/CTrack.h"
#include "match3/controller/app/CMain.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "storyplay/support/StoryAppTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

using match3::CTrack;
using match3::TrackEntity;
using match3::TrackZone;
using orvane::Value;

// Takes the place of the app's track controller through the factories and counts the builds. It
// works because loadZone reaches buildZone by a virtual call.
class CountingTrack : public CTrack {
public:
    using CTrack::CTrack;
    int builds = 0;
    TrackZone& buildZone(const Value& document, TrackZone& zone) override {
        // Counted before the real build runs, so an attempt that throws would be counted as well.
        ++builds;
        return CTrack::buildZone(document, zone);
    }
};

class CTrackTest : public story_testing::StoryAppTest {
protected:
    // Ids in the zone's own order, so a comparison also checks that entities keep the order of the
    // document.
    std::vector<std::string> ids(const TrackZone& zone) {
        std::vector<std::string> out;
        for (const auto& entity : zone.entities)
            out.push_back(entity->id);
        return out;
    }
    // Loads a zone and waits for the outcome. A failure is recorded with its reason and gives
    // null, so callers assert the pointer before they use it.
    std::shared_ptr<TrackZone> loaded(const std::string& id) {
        auto outcome = settle(track().loadZone(id));
        EXPECT_TRUE(outcome->value) << (outcome->reason ? testing_support::describe(*outcome->reason) : "pending");
        return outcome->value ? *outcome->value : nullptr;
    }
};

TEST_F(CTrackTest, TheZonesConfigurationGivesUnloadedZonesInItsOrder) {
    makeApp();
    // The bare 7 is no zone: it is dropped with one warning, and the three objects around it are
    // still taken.
    const Value zones = Value::parse(
        R"({"zones": [{"id": "1", "name": "Square", "height": 2880}, {"id": "2", "height": 1440}, {"id": "3"}, 7]})");
    track().setZonesData(zones);
    ASSERT_EQ(track().track->zones.size(), 3u);
    EXPECT_EQ(track().track->zones[0]->name, "Square");
    EXPECT_EQ(track().track->zones[1]->name, "");
    EXPECT_EQ(track().track->zones[1]->height, 1440u);
    EXPECT_EQ(track().track->zones[2]->height, 0u) << "no height gives 0";
    EXPECT_FALSE(track().track->zones[0]->isLoaded);
    // ZONES keeps the document as it was given, the 7 included, whereas getZonesData writes from
    // the model and so shows the defaults for a missing name and height.
    EXPECT_EQ(CTrack::ZONES, zones);
    EXPECT_EQ(track().getZonesData().dump(),
              R"({"zones":[{"id":"1","name":"Square","height":2880},{"id":"2","name":"","height":1440},)"
              R"({"id":"3","name":"","height":0}]})");
    EXPECT_EQ(logCount("\"zones\": expected objects in the array, got 7"), 1u);

    // With 1 to 3 in use the new zone gets id 4, which also serves as its name, and goes to the
    // end of the list.
    const auto added = track().addNewZone();
    EXPECT_EQ(added->id, "4");
    EXPECT_EQ(added->name, "4");
    EXPECT_EQ(added->height, 1024u);
    EXPECT_EQ(added->color, 0xCCCCCCu);
    EXPECT_EQ(track().track->zones.back(), added);
}

TEST_F(CTrackTest, LoadsAtTheSameTimeShareOneRequestAndOneBuild) {
    // Filled by the factory while makeApp runs. The lambda holds it by reference, so it has to be
    // declared here, outside the lambda, to be readable afterwards.
    std::shared_ptr<CountingTrack> counting;
    match3::CMainFactories factories;
    factories.track = [&counting](match3::CMain& app) { return counting = std::make_shared<CountingTrack>(&app); };
    makeApp(factories);
    loadStart();
    requests(true);

    // Both loads start before the loop runs again, so the second finds the first still pending and
    // must join it instead of sending its own request.
    auto first = testing_support::watch(track().loadZone("1"));
    auto second = testing_support::watch(track().loadZone("1"));
    runUntil([&] { return first->settled() && second->settled(); });
    ASSERT_TRUE(first->value && second->value);
    EXPECT_EQ(*first->value, *second->value);
    EXPECT_EQ(counting->builds, 1);
    EXPECT_TRUE((*first->value)->isLoaded);
    EXPECT_EQ(keysAsked(), std::vector<std::string>{"track/zone/1"});

    // A loaded zone answers at once, from memory.
    auto again = testing_support::watch(track().loadZone("1"));
    // One flush is enough here, as opposed to runUntil above, because no answer from the server
    // has to be waited for.
    loop.flush();
    ASSERT_TRUE(again->value);
    EXPECT_EQ(*again->value, *first->value);
    EXPECT_EQ(keysAsked().size(), 1u);
    EXPECT_EQ(counting->builds, 1);
}

TEST_F(CTrackTest, AnIdThatIsNoKeyOrNamesNoZoneRejectsWithoutARequest) {
    makeApp();
    // The malformed ids are listed as zones, so they cannot be turned down merely for being
    // unknown.
    track().setZonesData(
        Value::parse(R"({"zones": [{"id": "1"}, {"id": "../x"}, {"id": "1,story/config"}, {"id": ""}]})"));
    requests(true);
    struct Case {
        const char* id;
        const char* code;
    };
    // "9" is well formed but not listed, which gives notFound. "1/2" is not listed either and
    // still gives invalidData, so the form of an id is checked before the lookup.
    for (const Case& c : {Case{"9", "notFound"}, Case{"../x", "invalidData"}, Case{"1,story/config", "invalidData"},
                          Case{"", "invalidData"}, Case{"1/2", "invalidData"}}) {
        EXPECT_EQ(failure(track().loadZone(c.id)), c.code) << c.id;
        EXPECT_EQ(failure(track().loadZoneAndNeighbours(c.id)), c.code) << c.id;
        EXPECT_EQ(failure(track().getAtlasList(c.id)), c.code) << c.id;
    }
    EXPECT_EQ(failure(track().getZoneConfig("../x")), "invalidData");
    EXPECT_TRUE(keysAsked().empty());
    // A rejected loadZoneAndNeighbours must leave the displayed zones as they were, here empty.
    EXPECT_TRUE(track().track->zonesDisplayed.empty());
    EXPECT_TRUE(logHolds("loadZone: invalid zone id ../x"));
}

TEST_F(CTrackTest, AFailedLoadIsForgottenSoTheNextAsksAgain) {
    makeApp();
    loadStart();
    requests(true);
    // Makes the first data request fail with a server error; the second load below gets through.
    fail({{"path", "/data"}, {"mode", "error"}, {"code", "serverIsLoading"}});
    EXPECT_NE(failure(track().loadZone("2")), "");
    EXPECT_FALSE(track().track->getZone("2")->isLoaded);
    const auto zone = loaded("2");
    ASSERT_TRUE(zone);
    EXPECT_TRUE(zone->isLoaded);
    // The same key appears twice: the failed load is not kept as the shared pending one. If it
    // were, the zone could not be loaded again in this session.
    EXPECT_EQ(keysAsked(), (std::vector<std::string>{"track/zone/2", "track/zone/2"}));
}

TEST_F(CTrackTest, TheDisplayedZoneIsTheOneAskedFor) {
    makeApp();
    loadStart();
    auto shown = settle(track().loadZoneAndNeighbours("2"));
    ASSERT_TRUE(shown->value);
    // Despite the method's name the answer holds the requested zone by itself, without neighbours.
    ASSERT_EQ(shown->value->size(), 1u);
    EXPECT_EQ(shown->value->front()->id, "2");
    EXPECT_EQ(track().track->zonesDisplayed, *shown->value);
    // The second call replaces the displayed zones and does not add to them, so zone 2 is gone
    // from the list.
    ASSERT_TRUE(settle(track().loadZoneAndNeighbours("1"))->value);
    ASSERT_EQ(track().track->zonesDisplayed.size(), 1u);
    EXPECT_EQ(track().track->zonesDisplayed[0]->id, "1");
    EXPECT_EQ(track().selectZone(track().track->zonesDisplayed[0]), track().currentZone);
}

TEST_F(CTrackTest, AnEmptyAnswerBuildsTheDefaultZone) {
    const auto content = copyContent();
    // The two files differ in one point that matters: an empty object counts as no document and
    // gets the default zone, while any content, even without a colour, is taken as it is.
    std::ofstream(content / "track/zone/3.json") << "{}";
    std::ofstream(content / "track/zone/4.json") << R"({"id": "4", "height": 9})";
    restartStandIn(content);
    makeApp();
    track().setZonesData(Value::parse(R"({"zones": [{"id": "3", "height": 500}, {"id": "4", "height": 600}]})"));
    const auto empty = loaded("3");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->color, 0xCCCCCCu);
    EXPECT_TRUE(empty->entities.empty());
    EXPECT_TRUE(empty->isLoaded);
    // Neither the default zone's height of 1024 nor the 9 in the second file is used; the
    // configured 500 and 600 stand.
    EXPECT_EQ(empty->height, 500u) << "the configuration's height";
    const auto bare = loaded("4");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->color, 0u) << "a document without a colour";
    EXPECT_EQ(bare->height, 600u);
    EXPECT_TRUE(bare->isLoaded);
    // 13421772 is 0xCCCCCC in decimal, the colour expected of the empty zone above.
    EXPECT_EQ(CTrack::defaultZoneConfig("3").dump(), R"({"id":"3","height":1024,"color":13421772})");
}

TEST_F(CTrackTest, BuildingNamesEntitiesAndDropsWhatIsNoEntity) {
    makeApp();
    const std::size_t before = problems().size();
    TrackZone zone("1", "", 1440);
    // The entries cover, in order: an id kept as given, two without a number, a repeated id, two
    // without a file, one without an id, and one whose file has no folders.
    track().buildZone(Value::parse(R"({"color": 255, "height": 9, "entities": [
        {"i": "tree#2", "s": {"file": "track\\images\\tree"}},
        {"i": "tree", "g": "park", "s": {"file": "track\\images\\tree", "x": 5}},
        {"i": "tree", "g": ["park", "north"], "s": {"file": "track\\images\\tree"}},
        {"i": "tree#2", "s": {"file": "track\\images\\tree", "x": 99}},
        {"i": "ghost#1", "s": {"v": "n"}},
        {"i": "nothing#1"},
        {"g": "", "s": {"file": "track\\skeletal\\hero\\skeleton"}},
        {"i": "well", "s": {"file": "well"}}
    ]})"),
                      zone);
    EXPECT_EQ(zone.color, 255u);
    EXPECT_EQ(zone.height, 1440u) << "the document's height is not read";
    // The first "tree" becomes tree#1. The second finds 1 and 2 taken and becomes tree#3. The
    // repeated tree#2 is dropped, so the entity that came first keeps the id, and entries without
    // a file leave no trace.
    EXPECT_EQ(ids(zone), (std::vector<std::string>{"tree#2", "tree#1", "tree#3", "hero\\skeleton#1", "well#1"}));
    EXPECT_EQ(logCount("already exists"), 1u);
    EXPECT_EQ(logCount("an entry without id is named hero\\skeleton#1"), 1u);
    // The two problems are the repeated id and the missing id. Entries without a file are dropped
    // in silence.
    EXPECT_EQ(problems().size() - before, 2u) << "nothing about the entries without a file";

    EXPECT_FALSE(zone.entities[0]->groups);
    EXPECT_EQ(*zone.entities[1]->groups, std::vector<std::string>{"park"});
    EXPECT_EQ(*zone.entities[2]->groups, (std::vector<std::string>{"park", "north"}));
    EXPECT_FALSE(zone.entities[3]->groups) << "an empty group is none";
    EXPECT_EQ(zone.getEntitiesByGroup("north"), std::vector<std::shared_ptr<TrackEntity>>{zone.entities[2]});
    // State keys absent from the document are filled with defaults, here everything except x and
    // file.
    EXPECT_EQ(zone.entities[1]->state.dump(),
              R"({"x":5,"y":0,"z":0,"l":0,"v":"y","f":"n","a":"none","file":"track\\images\\tree"})");
    EXPECT_EQ(zone.entities[1]->stateInitial(), zone.entities[1]->state);
    // Entities point back to their zone by plain address, so the zone must stay where it is for as
    // long as they are used.
    EXPECT_EQ(zone.entities[0]->zone, &zone);
}

TEST_F(CTrackTest, NewIdsTakeTheSmallestFreeNumberAroundIdsGivenLater) {
    makeApp();
    TrackZone zone("1", "", 1440);
    // An id without a number is replaced by the name from the file plus a number, so "oak" becomes
    // tree#3. After tree#5 is read, "a" takes the free 4, "b" has to step over 5 to 6, and "c"
    // gets 7. The lamp starts at 1, as numbers are counted per name.
    track().buildZone(Value::parse(R"({"entities": [
        {"i": "tree", "s": {"file": "track\\images\\tree"}},
        {"i": "tree#2", "s": {"file": "track\\images\\tree"}},
        {"i": "oak", "s": {"file": "track\\images\\tree"}},
        {"i": "tree#5", "s": {"file": "track\\images\\tree"}},
        {"i": "a", "s": {"file": "track\\images\\tree"}},
        {"i": "b", "s": {"file": "track\\images\\tree"}},
        {"i": "c", "s": {"file": "track\\images\\tree"}},
        {"i": "lamp", "s": {"file": "track\\images\\lamp"}}
    ]})"),
                      zone);
    EXPECT_EQ(ids(zone), (std::vector<std::string>{"tree#1", "tree#2", "tree#3", "tree#5", "tree#4", "tree#6", "tree#7",
                                                   "lamp#1"}));
}

TEST_F(CTrackTest, AFileTheAssetTableLacksIsWarnedOfOnceWithTheZoneAndTheEntity) {
    const Value document = Value::parse(R"({"entities": [
        {"i": "tree#1", "s": {"file": "track\\images\\tree"}},
        {"i": "bench#1", "s": {"file": "track\\images\\bench"}},
        {"i": "bench#2", "s": {"file": "track\\images\\bench"}},
        {"i": "hero", "s": {"file": "track\\skeletal\\hero\\skeleton"}}
    ]})");
    // The warning names bench#1 alone. bench#2 uses the same file and adds no second warning.
    const std::string bench =
        R"(buildZone: track/zone/4: "bench#1" names the asset "track\\images\\bench", which track/assets does not list)";
    const std::string hero = R"(buildZone: track/zone/4: "hero\\skeleton#1" names the asset )"
                             R"("track\\skeletal\\hero\\skeleton", which track/assets does not list)";
    struct Case {
        std::optional<std::string> table;
        std::vector<std::string> warned;
    };
    // No table means no check at all, but an empty one means that every file is missing, so all
    // three distinct files are reported. In the third case the bench is listed with forward
    // slashes, which does not match the backslashes in the document.
    const Case cases[] = {
        // Before a table came there is nothing to look in.
        {std::nullopt, {}},
        {R"({"track\\images\\tree": {}, "track\\images\\bench": {"s": 2}, "track\\skeletal\\hero\\skeleton": {}})", {}},
        {R"({"track\\images\\tree": {"w": 80}, "track/images/bench": {}})", {bench, hero}},
        {"[]",
         {R"(buildZone: track/zone/4: "tree#1" names the asset "track\\images\\tree", which track/assets )"
          R"(does not list)",
          bench, hero}},
    };
    // The asset table is held by the track view controller, so the app is built with a real one.
    match3::CMainFactories factories;
    factories.vcTrack = [](match3::CMain& made) { return std::make_shared<match3::VCTrack>(&made); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.value_or("no table"));
        // A fresh app for each case, so that neither a table nor the memory of files already
        // reported carries over.
        makeApp(factories);
        if (c.table)
            app->vctrack->setAssetData(Value::parse(*c.table));
        const std::size_t before = problems().size();
        TrackZone zone("4", "", 1440);
        track().buildZone(document, zone);
        std::vector<std::string> warned;
        const auto found = problems();
        for (std::size_t i = before; i < found.size(); ++i)
            warned.push_back(found[i].substr(found[i].find("buildZone: ")));
        EXPECT_EQ(warned, c.warned);
        EXPECT_EQ(zone.entities.size(), 4u) << "an unlisted file is still shown";
    }
}

TEST_F(CTrackTest, ACopyTakesTheCurrentStateWithTheChangesAndNoGroups) {
    makeApp();
    auto source = track().createEntity(
        Value::parse(R"({"i": "stall#1", "g": ["market"], "s": {"file": "track\\images\\stall", "x": 10, "y": 20}})"));
    // Moves x from 10 to 30 so that the current state differs from the initial one; the copy must
    // take the 30.
    source->update(Value::parse(R"({"x": 30, "meta": {"a": 1, "b": 2}})"));
    // The changes are laid over the source's state: y becomes 40, and within "meta" b is replaced
    // while a stays. The result is also the copy's initial state, so a reset does not bring it
    // back to the source's values.
    const auto copy = track().createEntityFrom(*source, Value::parse(R"({"y": 40, "meta": {"b": 3}})"), "stall#2");
    EXPECT_EQ(copy->id, "stall#2");
    EXPECT_FALSE(copy->groups);
    EXPECT_EQ(copy->zone, nullptr);
    EXPECT_EQ(copy->state["x"], 30);
    EXPECT_EQ(copy->state["y"], 40);
    EXPECT_EQ(copy->state["meta"].dump(), R"({"a":1,"b":3})") << "merged deeply";
    EXPECT_EQ(copy->stateInitial(), copy->state);
    EXPECT_EQ(source->state["y"], 20) << "the source keeps its state";
    // Without a new id the copy has the same id as its source, so it needs another before both can
    // be in one zone.
    EXPECT_EQ(track().createEntityFrom(*source)->id, "stall#1");
}

TEST_F(CTrackTest, TheAtlasListNamesEachImageOnceWithSlashes) {
    makeApp();
    loadStart();
    auto list = settle(track().getAtlasList("1"));
    ASSERT_TRUE(list->value);
    // Zone 1 has two stalls and two lamps, each listed by one image. Its skeletal entities, the
    // hero and the fountain, are not in the list, and the backslashes of the file names have
    // become slashes.
    EXPECT_EQ(*list->value,
              (std::vector<std::string>{"track/images/path", "track/images/bakery_broken", "track/images/stall",
                                        "track/images/lamp", "track/images/tree", "track/images/well"}));
}

// getFileName is static and needs no app, hence a plain TEST without the fixture. The name it
// gives is the base of the numbered entity ids.
TEST(CTrackFileName, TheTrackAndKindFoldersAreTakenOut) {
    struct Case {
        const char* file;
        const char* name;
    };
    // "track" goes only together with a following "images" or "skeletal", and both must be whole
    // folder names: "imagesX" and "other" leave the path as it is, and "mytrack" is not taken for
    // "track". The pair may stand in the middle, so old\track\images\a\b gives old\a\b, and
    // doubled separators are accepted.
    for (const Case& c :
         {Case{"track\\images\\tree", "tree"}, Case{"track\\skeletal\\hero\\skeleton", "hero\\skeleton"},
          Case{"track\\\\images\\\\tree", "tree"}, Case{"old\\track\\images\\a\\b", "old\\a\\b"},
          Case{"track\\other\\tree", "track\\other\\tree"}, Case{"tree", "tree"},
          Case{"track\\imagesX\\tree", "track\\imagesX\\tree"},
          Case{"mytrack\\x\\track\\images\\tree", "mytrack\\x\\tree"}})
        EXPECT_EQ(CTrack::getFileName(c.file), c.name) << c.file;
}

} // namespace
