/*
 * Builds the app's factory table for tests and keeps two separate records: the names of the
 * objects as they are made, and the calls the fakes receive. The fakes mostly store what they are
 * given, add a line to the shared journal and answer at once, so a start is not held up by them.
 * The story is the exception: it needs its data set first, then loads a chapter and that chapter's
 * zone one after the other through the app's data store. A test can compare the first record with
 * buildOrder() and read the second as the sequence of the start.
 */
#include "app/support/AppFakes.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CSounds.h"
#include "match3/controller/app/CUI.h"
#include "match3/controller/app/seams/NullCLevels.h"
#include "match3/controller/app/seams/NullCPush.h"
#include "match3/controller/app/seams/NullCTasks.h"
#include "match3/controller/app/seams/NullVCLevels.h"
#include "match3/controller/app/seams/NullVCPlayer.h"
#include "match3/controller/app/seams/NullVCTasks.h"
#include "match3/controller/datastore/CDataStore.h"
#include "match3/controller/game/seams/NullCGame.h"
#include "match3/controller/game/seams/NullCPlayerBoosters.h"
#include "match3/controller/player/CMember.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/viewcontroller/VCController.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/seams/NullMiniGameFacebook.h"
#include "orvane/minigames/seams/NullMiniGamePayments.h"
#include "pwk/controller/assets/CAssetsPWK.h"

namespace app_testing {

using orvane::Promise;
using orvane::Value;

void FakeStory::setStoryData(const Value& data) {
    story = data;
    journal->push_back("story");
}

// Takes the first chapter only, whatever the player's progress. Chapters that are missing, not an
// array or empty reject with "notFound" and leave no journal line. Otherwise "chapter ID" is noted
// before the zone is asked for and "zone ID" once it is in, so a journal with only the first line
// tells that the zone did not arrive.
Promise<void> FakeStory::loadCurrentChapter() {
    const Value& chapters = story.value("chapters", Value::array());
    if (!chapters.is_array() || chapters.empty())
        return Promise<void>::rejectedWith(std::string("notFound"));
    const Value first = chapters[0];
    const std::string id = first.value("id", "");
    // The id is captured by value because this function has returned by the time the reply comes.
    // The story itself is captured by pointer and must outlive the load.
    return app->cdatastore->loadChapter(id)
        .then([this, id](const Value& loaded) {
            chapterData = loaded;
            journal->push_back("chapter " + id);
            const std::string zone = loaded.value("zone", "");
            // Set before the zone is loaded: the next step reads the zone id from it, and
            // getCurrentChapter() already answers with it even if the zone then fails.
            chapter = std::make_shared<match3::StoryChapter>(id, loaded.value("name", ""), zone);
            // Returning the promise makes the next step wait for the zone and receive its
            // document.
            return app->cdatastore->loadZone(zone);
        })
        .then([this](const Value& loaded) {
            zoneData = loaded;
            journal->push_back("zone " + chapter->zone);
        });
}

void FakeTrackView::setAssetData(const Value& data) {
    assets = data;
    journal->push_back("track assets");
}

Promise<void> FakeTrackView::goToZone(const std::string& zoneId, double duration) {
    // The duration is cut to a whole number, so 0.5 is noted as 0 and 1.9 as 1.
    journal->push_back("goToZone " + zoneId + " " + std::to_string(static_cast<int>(duration)));
    return Promise<void>::resolvedWith();
}

Promise<void> FakeTrackView::loadTrackState(const Value& state) {
    const std::string file = state.value("file", "");
    // Noted before the load, so a state whose file fails still appears in the journal.
    journal->push_back("loadTrackState " + file);
    return loadFile ? loadFile(file) : Promise<void>::resolvedWith();
}

void FakeTrackView::setTouchable(bool touchable) {
    journal->push_back(std::string("touchable ") + (touchable ? "true" : "false"));
}

Promise<void> FakeStoryView::playOn() {
    journal->push_back("playOn");
    return Promise<void>::resolvedWith();
}

void FakeEpisodes::setConfigData(const Value& data) {
    config = data;
    journal->push_back("episodes");
}

void FakeTrack::setZonesData(const Value& data) {
    zones = data;
    journal->push_back("zones");
}

// Made once and shared by reference. The names must match those given to counted() in
// countingFactories, or a comparison of the two lists fails.
const std::vector<std::string>& buildOrder() {
    static const std::vector<std::string> order{
        "member",   "facebook", "server",   "ui",         "assets",     "player",   "levels",  "episodes", "game",
        "boosters", "story",    "tasks",    "track",      "dataStore",  "tutorial", "sounds",  "payments", "push",
        "vcMain",   "vcPlayer", "vcLevels", "vcEpisodes", "vcBoosters", "vcTrack",  "vcStory", "vcTasks",  "vcShop"};
    return order;
}

match3::CMainFactories countingFactories(std::shared_ptr<Journal> built, std::shared_ptr<Journal> journal) {
    using namespace match3;
    CMainFactories f;
    // Wraps a maker so that its name is noted at the moment the app calls it. The order in built
    // is therefore the app's own and not that of the assignments below. The name goes in before
    // the object is made, so a maker that throws has still left its name. The list is held by
    // shared pointer, which keeps it alive as long as the table; apps made with the same list
    // append to it one after the other.
    const auto counted = [built](const char* name, auto make) {
        return [built, name, make](CMain& app) {
            built->push_back(name);
            return make(app);
        };
    };
    f.member = counted("member", [](CMain& app) { return std::make_shared<CMember>(&app); });
    f.facebook = counted("facebook", [](CMain& app) { return std::make_shared<orvane::NullMiniGameFacebook>(&app); });
    f.server = counted("server", [](CMain& app) { return std::make_shared<orvane::MiniGameServer>(&app); });
    f.ui = counted("ui", [](CMain& app) { return std::make_shared<CUI>(&app); });
    f.assets = counted("assets", [](CMain& app) { return std::make_shared<pwk::CAssetsPWK>(&app); });
    f.player = counted("player", [](CMain& app) { return std::make_shared<CPlayer>(&app); });
    f.levels = counted("levels", [](CMain&) { return std::make_shared<NullCLevels>(); });
    f.episodes = counted("episodes", [journal](CMain&) { return std::make_shared<FakeEpisodes>(journal); });
    f.game = counted("game", [](CMain& app) { return std::make_shared<NullCGame>(app); });
    f.boosters = counted("boosters", [](CMain&) { return std::make_shared<NullCPlayerBoosters>(); });
    // The story is made before the data store, so the fake keeps just the app's address and looks
    // the store up when it loads.
    f.story = counted("story", [journal](CMain& app) { return std::make_shared<FakeStory>(app, journal); });
    f.tasks = counted("tasks", [](CMain&) { return std::make_shared<NullCTasks>(); });
    f.track = counted("track", [journal](CMain&) { return std::make_shared<FakeTrack>(journal); });
    f.dataStore = counted("dataStore", [](CMain& app) { return std::make_shared<CDataStore>(&app); });
    f.tutorial = counted("tutorial", [journal](CMain&) { return std::make_shared<FakeTutorial>(journal); });
    f.sounds = counted("sounds", [](CMain& app) { return std::make_shared<CSounds>(&app); });
    f.payments = counted("payments", [](CMain& app) { return std::make_shared<orvane::NullMiniGamePayments>(&app); });
    f.push = counted("push", [](CMain& app) { return std::make_shared<NullCPush>(&app); });
    f.vcMain = counted("vcMain", [journal](CMain&) { return std::make_shared<FakeMainScreen>(journal); });
    // Bare controllers for the screens that these tests need present but not working; three
    // entries share this maker.
    const auto plain = [](CMain& app) { return std::make_shared<VCController>(&app); };
    f.vcPlayer = counted("vcPlayer", [](CMain& app) { return std::make_shared<NullVCPlayer>(&app); });
    f.vcLevels = counted("vcLevels", [](CMain&) { return std::make_shared<NullVCLevels>(); });
    f.vcEpisodes = counted("vcEpisodes", plain);
    f.vcBoosters = counted("vcBoosters", plain);
    f.vcTrack = counted("vcTrack", [journal](CMain&) { return std::make_shared<FakeTrackView>(journal); });
    f.vcStory = counted("vcStory", [journal](CMain&) { return std::make_shared<FakeStoryView>(journal); });
    f.vcTasks = counted("vcTasks", [](CMain&) { return std::make_shared<NullVCTasks>(); });
    f.vcShop = counted("vcShop", plain);
    return f;
}

} // namespace app_testing
