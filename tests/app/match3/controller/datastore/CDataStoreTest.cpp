// The app's content-store keys against the stand-in: a level document under "level/" + id at its
// live version, the start values handed on only when present, and the game's refusal to save.
#include "match3/controller/datastore/CDataStore.h"

#include "app/support/AppTest.h"
#include "common/PromiseOutcome.h"
#include "common/SourceRoot.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

using testing_support::describe;

class CDataStoreTest : public app_testing::AppTest {};

// Exposes the hand-over of the start values.
class OpenDataStore : public match3::CDataStore {
public:
    using CDataStore::CDataStore;
    using CDataStore::processStart;
};

} // namespace

// Editing 3.json needs no change here, since the expected value is parsed from the same content
// file. Level "4" is never requested in this test, and isLevelLive answers false for it.
TEST_F(CDataStoreTest, ALevelDocumentIsReadUnderItsKeyAtTheLiveVersion) {
    app = makeApp();
    app->cdatastore->init(restUrl());
    auto level = settle(app->cdatastore->loadLevel("3"));
    ASSERT_TRUE(level->value) << describe(*level->reason);
    std::ifstream file(testsupport::sourceRoot() / "content" / "level" / "3.json");
    EXPECT_EQ(*level->value, orvane::Value::parse(file));
    EXPECT_TRUE(app->cdatastore->isLevelLive("3"));
    EXPECT_FALSE(app->cdatastore->isLevelLive("4"));
    EXPECT_EQ(dataGets().back()["keys"], "level/3");

    // A key with no document rejects with the code and the full key joined by a bar.
    auto missing = settle(app->cdatastore->loadLevel("99"));
    ASSERT_TRUE(missing->reason);
    EXPECT_EQ(describe(*missing->reason), "notFound|level/99");
}

TEST_F(CDataStoreTest, OnlyThePresentStartValuesAreHandedOn) {
    app = makeApp();
    OpenDataStore store(app.get());
    // The three keys cover a usable configuration, a null one, and a story that has chapters but
    // no zones.
    store.processStart(orvane::Value{{"episodes/config", {{"episodes", orvane::Value::array()}}},
                                     {"track/assets", nullptr},
                                     {"story/config", {{"story", {{"chapters", orvane::Value::array()}}}}}});
    // ElementsAre fixes both order and count, so a journal entry for the null "track/assets" would
    // fail here.
    EXPECT_THAT(*journal, ::testing::ElementsAre("episodes", "story"));
    EXPECT_TRUE(logHolds("loadStart: no zones in story/config"));
}

TEST_F(CDataStoreTest, TheGameSavesNothing) {
    app = makeApp();
    auto saved = testing_support::watch(app->cdatastore->saveAll());
    // The loop is flushed before the outcome is read, so a rejection delivered through the loop
    // has reached the watcher.
    loop.flush();
    ASSERT_TRUE(saved->reason);
    EXPECT_EQ(describe(*saved->reason), "cancelled");
    // The rejection alone would not show that nothing was sent; the empty request list does.
    EXPECT_TRUE(requestsTo("/data").empty());
}
