#include "storyplay/support/StoryAppTest.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/datastore/CDataStore.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/controller/story/StoryFactories.h"
#include "match3/model/player/Player.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"

namespace story_testing {

StoryAppTest::StoryAppTest() = default;

// The app is disposed before its last reference here goes. The two flags are static and would
// otherwise reach the next test.
StoryAppTest::~StoryAppTest() {
    if (app)
        app->dispose();
    app.reset();
    match3::CMain::IS_EDITOR = false;
    match3::CMain::TESTING_SKIP_LEVELS = false;
}

// May be called again within a test: the former app is disposed before a new one is made.
void StoryAppTest::makeApp(match3::CMainFactories factories) {
    if (app)
        app->dispose();
    match3::CMainFactories made;
    match3::StoryFactories::addTo(made);
    if (factories.story)
        made.story = factories.story;
    if (factories.track)
        made.track = factories.track;
    // Without a display or assets the controllers' tests keep the null track view and player.
    made.vcTrack = factories.vcTrack;
    made.vcStory = factories.vcStory;
    app = orvane::MiniGame::create<match3::CMain>(sprite, makeFacade(), 1.2, "15:3", made);
    app->config["restUrl"] = restUrl();
    app->config["dataUrl"] = restUrl();
    app->config["sharedVersion"] = 1;
    app->cdatastore->init(restUrl());
}

void StoryAppTest::logIn() {
    app->server->initHttpServer(restUrl());
    expectDone(app->member->initShared());
    expectDone(app->server->connection());
}

void StoryAppTest::loadStart() {
    expectDone(app->cdatastore->loadStart());
}

std::string StoryAppTest::codeOf(const orvane::Reason& reason) {
    const auto* err = reason.as<orvane::Err>();
    return err ? err->message() : reason.message();
}

// A GET without keys still counts and gives an empty string.
std::vector<std::string> StoryAppTest::keysAsked() {
    std::vector<std::string> out;
    for (const Json& request : requestsTo("/data"))
        if (request["fields"].value("method", "") == "GET")
            out.push_back(request["fields"].value("keys", ""));
    return out;
}

std::vector<std::string> StoryAppTest::problems() const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        for (const std::string_view tag : {orvane::Log::LOG_NAMES[orvane::Log::LOG_LEVEL_WARN],
                                           orvane::Log::LOG_NAMES[orvane::Log::LOG_LEVEL_ERROR]})
            if (line.compare(5, tag.size(), tag) == 0)
                out.push_back(line);
    return out;
}

// The cast throws std::bad_cast when the app was made with another kind of story controller.
match3::CStory& StoryAppTest::story() {
    return dynamic_cast<match3::CStory&>(*app->cstory);
}

match3::CTrack& StoryAppTest::track() {
    return dynamic_cast<match3::CTrack&>(*app->ctrack);
}

match3::Player& StoryAppTest::player() {
    app->member->me();
    return *app->player;
}

std::string StoryAppTest::memberId() {
    return app->member->me()->memberId.value_or("");
}

} // namespace story_testing
