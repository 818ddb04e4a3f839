// The editor's drafts and publishing against the stand-in: what each save writes, conflicts with
// another writer, the two questions of publishing, and what a member then reads.
#include "editorstory/CDataStoreEditorStory.h"

#include "editor/support/EditorAppTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCTrack.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackZone.h"
#include "orvane/communication/Http.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameDataStore.h"

#include <gmock/gmock.h>

namespace {

using orvane::Value;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testing_support::describe;

const std::vector<std::string> ALL_KEYS = {"track/assets", "story/config",    "track/zone/1",
                                           "track/zone/2", "story/chapter/1", "story/chapter/2"};

class DataStore : public editor_testing::EditorAppTest {
protected:
    // The map is a copy of the version numbers at this moment, so a snapshot taken before an
    // action can be compared with one taken after it, key by key or as a whole.
    std::map<std::string, std::int64_t> newestOfAll() {
        std::map<std::string, std::int64_t> out;
        for (const std::string& key : ALL_KEYS)
            out[key] = newest(key);
        return out;
    }
    // Keys of the PUT requests since the record was last cleared. A request without a key yields
    // an empty string, which shows up as an unexpected element in a matcher instead of throwing.
    std::vector<std::string> savedKeys() {
        std::vector<std::string> out;
        for (const Json& put : requestsOf("/data", "PUT"))
            out.push_back(put.value("key", ""));
        return out;
    }
    // The newest version of every key is live, and only that one.
    void expectLiveAtNewest(const std::string& key) {
        const Json versions = held(key);
        ASSERT_FALSE(versions.empty()) << key;
        // The list runs from oldest to newest, so three versions must carry the flags false,
        // false, true. An empty list would pass this loop unchecked, hence the assertion before
        // it.
        for (std::size_t i = 0; i < versions.size(); ++i)
            EXPECT_EQ(versions[i]["live"], i + 1 == versions.size()) << key << " version " << versions[i]["version"];
    }
    // An Err gives its own message, such as "cancelled" or "data.forbidden"; a reason of another
    // kind falls back to its general message.
    std::string reasonOf(const orvane::Reason& reason) {
        const auto* err = reason.as<orvane::Err>();
        return err ? err->message() : reason.message();
    }
    // Settles the promise and returns the text of its rejection, or an empty string when there is
    // no reason. Comparing with "" makes an unexpected failure print its reason.
    template <class T> std::string failure(const orvane::Promise<T>& promise) {
        auto outcome = settle(promise);
        return outcome->reason ? reasonOf(*outcome->reason) : "";
    }
};

TEST_F(DataStore, SaveWritesTheLoadedChapterAndZoneWithTheConfigAndAssets) {
    makeApp();
    loadFirstChapter();
    const auto before = newestOfAll();
    requests(true);

    ASSERT_EQ(failure(store().saveAll()), "");
    EXPECT_THAT(savedKeys(), UnorderedElementsAre("track/assets", "story/config", "track/zone/1", "story/chapter/1"));
    EXPECT_EQ(requestsOf("/data", "PUT")[0]["version"], std::to_string(before.at("track/assets")));
    const auto after = newestOfAll();
    for (const char* key : {"track/assets", "story/config", "track/zone/1", "story/chapter/1"})
        EXPECT_EQ(after.at(key), before.at(key) + 1) << key;
    // Zone 2 and chapter 2 were not loaded, so the save has to leave their versions alone.
    EXPECT_EQ(after.at("track/zone/2"), before.at("track/zone/2"));
    EXPECT_EQ(after.at("story/chapter/2"), before.at("story/chapter/2"));

    // What the stand-in holds is what the models write.
    EXPECT_EQ(held("story/chapter/1").back()["data"], story().story->getChapter("1")->toJSON());
    EXPECT_EQ(held("track/zone/1").back()["data"], track().track->getZone("1")->toJSON());
    const Json config = held("story/config").back()["data"];
    EXPECT_EQ(config["zones"], track().getZonesData());
    EXPECT_EQ(config["story"], story().getStoryData());
    // The asset table comes back from the track view's records: defaults left out, and no size
    // made up for a file whose texture never loaded.
    const Json assets = held("track/assets").back()["data"];
    EXPECT_EQ(assets, app->vctrack->getAssetData());
    // The number of entries must match the oldest stored table: leaving out default values may
    // shorten an entry but must not drop one.
    EXPECT_EQ(assets.size(), held("track/assets").front()["data"].size());
    EXPECT_EQ(assets["track\\images\\well"], Json({{"s", 1.5}}));
    EXPECT_EQ(assets["track\\images\\bakery"], Json({{"w", 120}, {"h", 120}, {"s", 2}, {"tY", -10}}));
    EXPECT_TRUE(logHolds("saveAll complete"));
    EXPECT_TRUE(uiCalls("alert").empty());

    // The second save is based on the version the first one returned.
    requests(true);
    // For a key at version 1, the first save creates version 2 and this one must send "2". A store
    // that kept sending "1" would run into a conflict with its own save.
    ASSERT_EQ(failure(store().saveAll()), "");
    for (const Json& put : requestsOf("/data", "PUT"))
        EXPECT_EQ(put["version"], std::to_string(after.at(put["key"].get<std::string>()))) << put["key"];
    // The session is the store's own, opened with the credential.
    for (const Json& connect : requestsTo("/connect"))
        EXPECT_FALSE(connect["fields"].contains("deviceId"));
}

TEST_F(DataStore, APlaceholderZoneIsNeitherSavedNorPublished) {
    makeApp();
    loadFirstChapter();
    auto placeholder = track().addNewZone();
    placeholder->isPlaceholder = true;
    // Marked as loaded so that the placeholder flag alone can be what keeps the zone out of the
    // save.
    placeholder->isLoaded = true;
    requests(true);
    ASSERT_EQ(failure(store().saveAll()), "");
    EXPECT_THAT(savedKeys(), ::testing::Not(::testing::Contains("track/zone/" + placeholder->id)));

    // No answers are queued here, yet the publish is expected to go through, so the recording UI
    // has to confirm when its queue is empty.
    ASSERT_EQ(failure(store().publishStory()), "");
    const Json live = requestsOf("/data/live", "POST");
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]["keys"].get<std::string>().find("track/zone/" + placeholder->id), std::string::npos);
    EXPECT_TRUE(held("track/zone/" + placeholder->id).empty());
}

TEST_F(DataStore, AConflictAsksAndOverrideSavesOverTheLatestVersion) {
    makeApp();
    loadFirstChapter();
    // The editor has already loaded the chapter, so this write makes its base version stale. If it
    // loaded version 1, the other writer holds 2 and the override below must produce 3.
    saveElsewhere("story/chapter/1", Json{{"someone", "else"}});
    const std::int64_t theirs = newest("story/chapter/1");

    ui->answers = {true};
    ASSERT_EQ(failure(store().saveAll()), "");
    // The UI records a question as its text, a bar and its title. Exactly one question is
    // expected, because the other documents have no conflict.
    EXPECT_THAT(uiCalls("confirm"), ElementsAre("confirm: Conflict with story/chapter/1 exists.|Conflict"));
    EXPECT_EQ(newest("story/chapter/1"), theirs + 1);
    EXPECT_EQ(held("story/chapter/1").back()["data"], story().story->getChapter("1")->toJSON());
}

TEST_F(DataStore, CancellingAConflictFailsTheSaveAndKeepsTheOtherWritersVersion) {
    makeApp();
    loadFirstChapter();
    saveElsewhere("story/chapter/1", Json{{"someone", "else"}});
    const std::int64_t theirs = newest("story/chapter/1");

    ui->answers = {false};
    EXPECT_EQ(failure(store().saveAll()), "cancelled");
    EXPECT_THAT(uiCalls("alert"), ElementsAre("alert: Could not save: errors occured:\ncancelled|"));
    EXPECT_EQ(newest("story/chapter/1"), theirs);
    EXPECT_EQ(held("story/chapter/1").back()["data"], Json({{"someone", "else"}}));
}

TEST_F(DataStore, RefusingEitherQuestionPublishesNothing) {
    // The answers are used in the order of the two questions, and saved tells whether the drafts
    // are written by then. Saving lies between the questions: refusing the first writes nothing,
    // refusing the second leaves new drafts that are not live.
    struct Case {
        std::deque<bool> answers;
        bool saved;
    };
    for (const Case& c : {Case{{false}, false}, Case{{true, false}, true}}) {
        SCOPED_TRACE(c.saved ? "second refused" : "first refused");
        makeApp();
        loadFirstChapter();
        // Taken anew for each case, because the expected version is relative to it: unchanged
        // after the first refusal, one higher after the second.
        const auto before = newestOfAll();
        requests(true);
        ui->answers = c.answers;
        EXPECT_EQ(failure(store().publishStory()), "cancelled");
        EXPECT_EQ(uiCalls("alert").back(), "alert: Could not publish: errors occured:\ncancelled|");
        EXPECT_TRUE(requestsOf("/data/live", "POST").empty());
        EXPECT_EQ(savedKeys().empty(), !c.saved);
        EXPECT_EQ(newest("story/chapter/1"), before.at("story/chapter/1") + (c.saved ? 1 : 0));
        // Version 1 must remain the live one. After the second refusal chapter 1 has versions 1
        // and 2, with the flags true and false.
        for (const std::string& key : ALL_KEYS)
            for (const Json& version : held(key))
                EXPECT_EQ(version["live"], version["version"] == 1) << key;
    }
}

TEST_F(DataStore, PublishingMakesEveryNewestVersionLiveForMembers) {
    makeApp();
    loadFirstChapter();
    // A draft of chapter 2 saved by someone else is published too, though this editor never loaded it.
    saveElsewhere("story/chapter/2", Json{{"paragraphs", Json::array()}, {"draft", 2}});
    ui->answers = {true, true};
    requests(true);
    ASSERT_EQ(failure(store().publishStory()), "");
    EXPECT_THAT(uiCalls("confirm"), ElementsAre("confirm: WARNING: Are you sure you want to publish the changes?|",
                                                "confirm: Fetched latest versions. Proceed to publish?|"));
    for (const std::string& key : ALL_KEYS)
        expectLiveAtNewest(key);
    EXPECT_EQ(requestsOf("/data/live", "POST").size(), 1u);
    EXPECT_TRUE(logHolds("publish: ok"));

    // A member's store reads the live versions.
    game = makeServerGame();
    orvane::MiniGameDataStore member(game.get());
    member.init(restUrl());
    auto read = settle(member.getAll({"story/chapter/1", "story/chapter/2"}));
    ASSERT_TRUE(read->value) << describe(*read->reason);
    EXPECT_EQ((*read->value)["story/chapter/1"], story().story->getChapter("1")->toJSON());
    EXPECT_EQ((*read->value)["story/chapter/2"]["draft"], 2);
    // The cast matches the unsigned version number of the store, as newest returns a signed one.
    EXPECT_EQ(member.getVersion("story/chapter/2"), static_cast<std::uint64_t>(newest("story/chapter/2")));
}

TEST_F(DataStore, AZoneNeverStoredFailsPublishingWithNotFound) {
    makeApp();
    loadFirstChapter();
    // Neither loaded nor a placeholder, the zone is skipped by the save but still included when
    // the latest versions are looked up. That lookup fails with notFound before anything is made
    // live.
    auto added = track().addNewZone();
    ui->answers = {true, true};
    requests(true);
    EXPECT_EQ(failure(store().publishStory()), "notFound");
    EXPECT_EQ(uiCalls("alert").back(), "alert: Could not publish: errors occured:\nnotFound|");
    EXPECT_TRUE(requestsOf("/data/live", "POST").empty());
    EXPECT_TRUE(held("track/zone/" + added->id).empty());
    for (const Json& version : held("story/chapter/1"))
        EXPECT_EQ(version["live"], version["version"] == 1);
}

TEST_F(DataStore, WithoutTheCredentialSavingIsForbiddenAndNothingChanges) {
    makeApp(false);
    // The configuration's code is never the editor's credential.
    app->config["c"] = CREDENTIAL;
    loadFirstChapter();
    const auto before = newestOfAll();
    EXPECT_EQ(failure(store().saveAll()), "data.forbidden");
    EXPECT_EQ(uiCalls("alert").front(), "alert: Could not save: errors occured:\ndata.forbidden|");
    EXPECT_EQ(newestOfAll(), before);
    for (const Json& connect : requestsTo("/connect"))
        EXPECT_FALSE(connect["fields"].contains("c"));
}

TEST_F(DataStore, OnlyKeyPrefixesTheStoreAcceptsAreTaken) {
    struct Case {
        const char* prefix;
        bool valid;
    };
    // Letters, digits, slash, hyphen, underscore and dot pass together in the first case. Two dots
    // in a row are refused even though a single dot is accepted, as are the empty prefix, a comma,
    // a space and a colon.
    for (const Case& c : {Case{"team/a-1_b.c", true}, Case{"", false}, Case{"a/../b", false}, Case{"a,b", false},
                          Case{"a b", false}, Case{"a:1", false}})
        EXPECT_EQ(editorstory::CDataStoreEditorStory::isValidPrefix(c.prefix), c.valid) << c.prefix;

    // The using-declarations take over the constructors and make changePrefix callable from the
    // test.
    struct PrefixStore : editorstory::CDataStoreEditorStory {
        using CDataStoreEditorStory::CDataStoreEditorStory;
        using CDataStoreEditorStory::changePrefix;
    };
    makeApp();
    PrefixStore prefixed(app.get());
    // The check has to come before the assignment: after the throw the prefix is still unset.
    EXPECT_THROW(prefixed.changePrefix("../story"), std::logic_error);
    EXPECT_FALSE(prefixed.prefix());
    prefixed.changePrefix("team");
    EXPECT_EQ(prefixed.prefix(), "team");
    EXPECT_TRUE(logHolds("changePrefix: team"));
}

} // namespace

namespace {

TEST_F(DataStore, TheCredentialNeverReachesTheLog) {
    orvane::Log::setGlobalLogLevel(orvane::Log::LOG_LEVEL_ALL);
    orvane::Http::DEBUG_LOG_REQUESTS = true;
    orvane::Http::DEBUG_LOG_RESPONSES = true;
    makeApp();
    loadFirstChapter();
    // The result is kept and asserted only after both switches are off again. They are static, and
    // a failing ASSERT returns at once, which would leave request logging on for later tests.
    const bool saved = failure(store().saveAll()).empty();
    orvane::Http::DEBUG_LOG_REQUESTS = false;
    orvane::Http::DEBUG_LOG_RESPONSES = false;
    ASSERT_TRUE(saved);
    const std::string& traces = orvane::Log::traces();
    // Without a logged connect request, the absence of the credential below would prove nothing.
    ASSERT_NE(traces.find("/connect"), std::string::npos);
    EXPECT_EQ(traces.find(CREDENTIAL), std::string::npos);
}

} // namespace

namespace {

TEST_F(DataStore, AnUnreadableStoredDocumentStaysUnloadedAndIsNeverOverwritten) {
    match3::CMain::IS_EDITOR = true;
    makeApp();
    loadFirstChapter();
    // Stored after the start, as a string and a number where the models expect objects. Both are
    // valid JSON, so it is the models that must reject them, not the parser.
    saveElsewhere("story/chapter/2", Json("not a chapter"));
    saveElsewhere("track/zone/2", Json(42));
    const auto before = newestOfAll();

    EXPECT_EQ(failure(story().loadChapter("2")), "invalidData");
    EXPECT_EQ(failure(track().loadZone("2")), "invalidData");
    // Staying unloaded is what protects the stored documents: the save writes loaded chapters and
    // zones, so an unreadable one marked as loaded would be replaced by an empty model.
    EXPECT_FALSE(story().story->getChapter("2")->isLoaded);
    EXPECT_FALSE(track().track->getZone("2")->isLoaded);
    requests(true);
    ASSERT_EQ(failure(store().saveAll()), "");
    EXPECT_THAT(savedKeys(), UnorderedElementsAre("track/assets", "story/config", "track/zone/1", "story/chapter/1"));
    EXPECT_EQ(newest("story/chapter/2"), before.at("story/chapter/2"));
    EXPECT_EQ(held("story/chapter/2").back()["data"], "not a chapter");
    EXPECT_EQ(held("track/zone/2").back()["data"], 42);
}

} // namespace
