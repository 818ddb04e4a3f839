/*
 * Boots the whole edition through the EntryTest fixture and checks what the running game ends up
 * holding. A typical test prepares the wiring, faults or served content, calls startEntry, then
 * drives the loop with runUntilReadies until the wanted number of ready signals has come in; only
 * after that does it read the game from the entry. The ready count belongs to the fixture and runs
 * on across restarts and reboots, so a second boot waits for 2. Preparation has to come before
 * startEntry, because the boot consumes it.
 */
#include "game/support/EntryTest.h"

#include "common/SourceRoot.h"
#include "devserver/Database.h"
#include "devserver/DevServer.h"
#include "devserver/Settings.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/ICStory.h"
#include "match3/controller/app/seams/ICTrack.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/dialogue/VDialogue.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/VCController.h"
#include "match3/viewcontroller/VCMain.h"
#include "match3/viewcontroller/story/VCStory.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameInbox.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/community/MiniGameGuilds.h"
#include "orvane/minigames/community/MiniGameMessages.h"
#include "orvane/minigames/ranking/MiniGameRanking.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameOptionsGroup.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/analytics/services/AnalyticsServiceAttribution.h"
#include "orvane/multiplatform/analytics/services/AnalyticsServiceFacebook.h"
#include "orvane/multiplatform/analytics/services/AnalyticsServiceGoogleMobile.h"
#include "orvane/multiplatform/analytics/services/AnalyticsServiceOrvane.h"
#include "orvane/multiplatform/config/ConfigAPIApp.h"
#include "orvane/multiplatform/device/DeviceAPIPlayStore.h"
#include "orvane/multiplatform/device/id/DeviceIdProviderPlayStoreAttribution.h"
#include "orvane/multiplatform/errors/ErrorAPIMobile.h"
#include "orvane/multiplatform/facebook/FacebookAPIAndroid.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPIPlayStore.h"
#include "orvane/multiplatform/network/NetworkAPIAndroid.h"
#include "orvane/multiplatform/payment/PaymentAPIPlayStore.h"
#include "orvane/multiplatform/privacy/PrivacyAPI.h"
#include "orvane/multiplatform/push/PushAPIAndroid.h"
#include "orvane/multiplatform/rating/RatingAPIPlayStore.h"
#include "orvane/multiplatform/share/ShareAPIMobile.h"
#include "orvane/scene/controls/Select.h"
#include "pwk/controller/app/CMainPWK.h"
#include "pwk/controller/assets/CAssetsPWK.h"
#include "pwk/controller/levels/CGamePWK.h"
#include "pwk/view/theme/PWKTheme.h"
#include "pwk/viewcontroller/player/VCPlayerBoostersPWK.h"
#include "pwk/viewcontroller/story/VCStoryPWK.h"
#include "pwk/viewcontroller/story/VCTasksPWK.h"
#include "testing/runtime/native/RecordingAttribution.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace game_testing {
namespace {

using ::testing::ElementsAre;

// Gives an empty text both when nobody is logged in and when the member has no id yet. Callers
// that compare two ids therefore have to check first that one is not empty, or two failed logins
// would count as the same member.
std::string memberIdOf(pwk::CMainPWK& game) {
    const auto me = game.member->me();
    return me && me->memberId ? *me->memberId : std::string();
}

// Starts the game twice within one fixture. The first half checks that the edition's own classes
// fill the game's slots, the second that a new start finds the member of the first one again.
TEST_F(EntryTest, BootsTheEditionToReadyInFrenchAndLogsInAsTheSameMemberNextTime) {
    startEntry();
    ASSERT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
    auto& game = *entry->game();
    EXPECT_EQ(game.lang.language(), "fr");
    EXPECT_THAT(game.options.languages, ElementsAre("fr"));
    // A slot filled by the base game's class would make the cast give null, so each of these lines
    // tells the edition's class from the one it derives from.
    EXPECT_TRUE(std::dynamic_pointer_cast<pwk::CAssetsPWK>(game.cassets));
    EXPECT_TRUE(std::dynamic_pointer_cast<pwk::CGamePWK>(game.cgame));
    EXPECT_TRUE(std::dynamic_pointer_cast<pwk::VCPlayerBoostersPWK>(game.vcboosters));
    EXPECT_TRUE(std::dynamic_pointer_cast<pwk::PWKTheme>(game.themeM3));
    EXPECT_TRUE(std::dynamic_pointer_cast<pwk::VCStoryPWK>(game.vcstory));
    EXPECT_TRUE(std::dynamic_pointer_cast<pwk::VCTasksPWK>(game.vctasks));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::MiniGameRanking>(game.ranking));
    EXPECT_TRUE(game.external()->payment()->acceptLocalPayment);
    EXPECT_EQ(game.config.value("restUrl", ""), restUrl());
    const std::string first = memberIdOf(game);
    // Without this stop, an empty id here would equal an empty id after the second start and the
    // comparison below would prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(memberCount(), 1);

    // The first entry is destroyed before the second is made, so nothing held in memory by the
    // first game can carry the login over.
    entry.reset();
    startEntry();
    ASSERT_TRUE(runUntilReadies(2)) << orvane::Log::logs();
    EXPECT_EQ(memberIdOf(*entry->game()), first);
    // Still one member on the server: a start that registered anew would have raised the count to
    // 2 even if the game looked healthy.
    EXPECT_EQ(memberCount(), 1);
}

// The select controls anywhere below the object.
int selectsIn(const rt::DisplayObject& object) {
    // The object itself counts first, then its children if it is a container, to any depth. A
    // select that is also a container still has its children searched. A plain box holding one
    // select and a nested box with another gives 0 + 1 + (0 + 1) = 2.
    int found = dynamic_cast<const orvane::Select*>(&object) ? 1 : 0;
    if (const auto* container = dynamic_cast<const rt::DisplayObjectContainer*>(&object))
        for (int i = 0; i < container->numChildren(); ++i)
            found += selectsIn(*container->getChildAt(i));
    return found;
}

// The message is queued only after the game is ready, so it has to come in through polling and not
// with the login data. The second half looks at the options dialog of the same running game.
TEST_F(EntryTest, TheInboxCountsAMessageThatArrivesOnceStartedAndTheOptionsOfferNoChoiceOfWriters) {
    startEntry();
    ASSERT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
    auto& game = *entry->game();
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::MiniGameGuilds>(game.guilds));
    ASSERT_TRUE(std::dynamic_pointer_cast<orvane::MiniGameMessages>(game.messages));
    const auto me = game.member->me();
    ASSERT_TRUE(me && me->inbox);
    int received = 0;
    // The listener is added before the message is queued, so an early delivery cannot be missed
    // and the count of 1 below also rules out a double signal.
    me->inbox->signalReceived.add([&](const orvane::MiniGameInbox::Message&) { ++received; });

    queueMessage(*me->memberId, "message",
                 {{"id", "m1"},
                  {"type", "message"},
                  {"time", -1000},
                  {"data", {{"title", "Bienvenue"}, {"message", "Bon jeu !"}}},
                  {"isNew", true}});
    // Asks for a poll right away. Its answer is not awaited here; the next line runs the loop
    // until the inbox counts the message as unread.
    game.polling->get().done();
    ASSERT_TRUE(runUntil([&] { return me->inbox->unread == 1; })) << orvane::Log::logs();
    EXPECT_EQ(received, 1);
    const auto message = me->inbox->getMessage("m1");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title(), "Bienvenue");
    // The queued fields name no sender, and the message must keep that as an empty sender.
    EXPECT_FALSE(message->from);

    // The match-3 app keeps messaging off: the settings hold the sound toggles and no select.
    EXPECT_FALSE(game.options.messagesEnabled);
    const auto ui = std::dynamic_pointer_cast<orvane::MiniGameUI>(game.ui);
    ASSERT_TRUE(ui);
    const auto options = ui->createOptions();
    ASSERT_TRUE(options->settingsGroup);
    // The group is asserted to exist just before, so a count of 0 means a group without selects
    // and not a missing group.
    EXPECT_EQ(selectsIn(*options->settingsGroup), 0);
}

// Checks the concrete class behind each service slot, since the game itself sees only the facade.
// A wrong class in a slot would still compile and boot.
TEST_F(EntryTest, EverySlotHoldsTheStoresServiceAndTheFourAnalyticsProvidersComeInOrder) {
    orvane::ExternalAPI* facade = nullptr;
    // The hook receives the facade while startEntry is running, which is why the pointer can be
    // asserted right after that call without driving the loop. Consent is given inside the hook,
    // ahead of whatever the start does after it.
    wiring.servicesWired = [&](orvane::ExternalAPI& wired) {
        wired.privacy()->consent("both", 1);
        facade = &wired;
    };
    startEntry();
    ASSERT_TRUE(facade);
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::ErrorAPIMobile>(facade->error()));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::NetworkAPIAndroid>(facade->network()));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::ConfigAPIApp>(facade->config()));
    // An ASSERT and not an EXPECT, because the next line reads the id provider through this
    // pointer.
    ASSERT_TRUE(std::dynamic_pointer_cast<orvane::DeviceAPIPlayStore>(facade->device()));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::DeviceIdProviderPlayStoreAttribution>(facade->device()->idProvider));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::PaymentAPIPlayStore>(facade->payment()));
    EXPECT_TRUE(facade->payment()->acceptLocalPayment);
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::PushAPIAndroid>(facade->push()));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::FacebookAPIAndroid>(facade->facebook()));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::GameCenterAPIPlayStore>(facade->gamecenter()));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::RatingAPIPlayStore>(facade->rating()));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::ShareAPIMobile>(facade->share()));
    const auto& providers = facade->analytics()->services();
    // The size is asserted before indexing. The four casts below then pin the order as well as the
    // classes: swapping two providers fails two of them.
    ASSERT_EQ(providers.size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::AnalyticsServiceOrvane>(providers[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::AnalyticsServiceAttribution>(providers[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::AnalyticsServiceFacebook>(providers[2]));
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::AnalyticsServiceGoogleMobile>(providers[3]));
    // Compares addresses: the game must use the very facade the hook was given, not a second one
    // built the same way.
    EXPECT_EQ(facade, entry->game()->external().get());
}

// Makes the start fail, waits for the error report to reach the server, and searches the stored
// text for the values of the settings.
TEST_F(EntryTest, TheErrorReportOfAFailedStartHoldsNoSecretOfTheSettings) {
    // The fault answers requests to /data with an envelope whose data is the number 5. It is set
    // before the start, so the first load already meets it.
    fail({{"path", "/data"}, {"mode", "reply"}, {"envelope", R"({"data": 5})"}});
    dialogs->holdAlerts = true;
    startEntry();
    ASSERT_TRUE(runUntil([&] { return reports().size() == 1; })) << orvane::Log::logs();
    // Opens the server's own database file, so the check covers what was really stored and not
    // what the game meant to send.
    devserver::Database db(standIn->settings().dbPath);
    const std::string stored = db.transaction([&] {
        // Title and error are joined per row and all rows are appended to one text, so a single
        // search covers both columns of every report.
        auto row = db.prepare("SELECT title || error FROM error_reports");
        std::string all;
        while (row.step())
            all += row.text(0);
        return all;
    });
    // Proves that the text holds a real log before the searches below. In an empty text no value
    // would be found and the test would pass for the wrong reason.
    ASSERT_NE(stored.find("loadLogin"), std::string::npos) << "the report carries the log";
    for (const auto& value :
         sampleValues({pwk::PWKConfig::STORE_PUBLIC_KEY, pwk::PWKConfig::PUSH_SENDER_ID, pwk::PWKConfig::SOCIAL_APP_ID,
                       pwk::PWKConfig::WEB_ANALYTICS_ID, pwk::PWKConfig::ATTRIBUTION_ID,
                       pwk::PWKConfig::ATTRIBUTION_SECRET, pwk::PWKConfig::ANALYTICS_APP_KEY}))
        EXPECT_EQ(stored.find(value), std::string::npos) << "the report holds a setting's value";
    // The failed start must not have signalled ready on the way to its report.
    EXPECT_EQ(readies, 0);
}

// Replaces the shared attribution with a recorder, then sends two level events and expects only
// the one that has a token in the settings to arrive.
TEST_F(EntryTest, AWonLevelsEventReachesAttributionWithTheTokenOfTheSettings) {
    const auto attribution = std::make_shared<rt::RecordingAttribution>();
    // Has to be in place before startEntry so that the services started during the boot talk to
    // the recorder.
    rt::Attribution::setShared(attribution);
    startEntry();
    ASSERT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
    ASSERT_FALSE(attribution->starts().empty());
    // Drops what the boot itself recorded, so the count below covers only the two events sent
    // here.
    attribution->clearEvents();
    // What the level play flow sends when the first level of the first episode is won.
    entry->game()->external()->analytics()->event("level", "001-0001");
    // An event without a token of its own: of the two sent, only 001-0001 is passed on, hence a
    // size of 1 below.
    entry->game()->external()->analytics()->event("level", "001-0011");
    // Taken out before the ASSERT that follows, which would leave the test early on failure and
    // let the recorder stay shared. The local pointer keeps the recorder itself alive for the
    // checks.
    rt::Attribution::setShared(nullptr);
    ASSERT_EQ(attribution->events().size(), 1u);
    EXPECT_EQ(attribution->events()[0].token, "lv0001");
}

// Serves a configuration that names a foreign endpoint under two keys and checks that the game
// keeps the one it was started with.
TEST_F(EntryTest, AServedConfigurationCannotMoveTheRestEndpoint) {
    // Works on a copy, because the file is overwritten below and other tests read the original
    // content.
    const auto content = copyContent();
    {
        // The inner block closes the reader before the content is served. The writer is a
        // temporary, so it is flushed and closed at the end of its own statement.
        std::ifstream in(content / "config/config.json");
        auto config = nlohmann::ordered_json::parse(in);
        config["restUrl"] = "https://elsewhere.invalid/rest";
        config["dataUrl"] = "https://elsewhere.invalid/rest";
        std::ofstream(content / "config/config.json") << config.dump();
    }
    serveContent(content);
    startEntry();
    ASSERT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
    EXPECT_EQ(entry->game()->config.value("restUrl", ""), restUrl());
    // The configuration value alone could be right while the requests went elsewhere; a /connect
    // request seen by the test's server shows where the login really went.
    EXPECT_FALSE(requestsTo("/connect").empty());
}

// Reboots three times and checks two things: each old game is freed, and the edition's own makers
// are used rather than the factory table.
TEST_F(EntryTest, EveryRebootDisposesTheGameAndBuildsTheEditionOnceMore) {
    int assets = 0;
    wiring.adjustFactories = [&](match3::CMainFactories& table) {
        // The edition overrides these makers: a table entry would be a second object.
        table.assets = [&](match3::CMain&) {
            // Counts instead of building. The null is never used as long as the edition's override
            // is in force, and a count above 0 would show that the table was asked.
            ++assets;
            return nullptr;
        };
    };
    startEntry();
    ASSERT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
    // Weak pointers watch the games without keeping them alive; shared ones here would make the
    // expiry check below fail by themselves.
    std::vector<std::weak_ptr<pwk::CMainPWK>> games{entry->game()};
    for (int reboot = 0; reboot < 3; ++reboot) {
        entry->game()->booter->reboot();
        // The first start gave ready number 1, so reboot 0 waits for 2 and reboot 2 for 4.
        ASSERT_TRUE(runUntilReadies(reboot + 2)) << orvane::Log::logs();
        games.push_back(entry->game());
    }
    // The first start and three reboots make 4 boots.
    EXPECT_EQ(entry->boots(), 4);
    EXPECT_EQ(assets, 0);
    // Checks all games but the last: with 4 entries, i runs from 0 to 2. The last is the running
    // game and is checked to be alive after the loop.
    for (std::size_t i = 0; i + 1 < games.size(); ++i)
        EXPECT_TRUE(games[i].expired()) << "game " << i << " is still alive";
    EXPECT_FALSE(games.back().expired());
}

// The same search as for the error report, here over the log of a start that succeeded.
TEST_F(EntryTest, TheLogHoldsNoSecretOrIdentifierOfTheSettings) {
    startEntry();
    ASSERT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
    const std::string logs = orvane::Log::logs();
    ASSERT_FALSE(logs.empty());
    for (const auto& value :
         sampleValues({pwk::PWKConfig::STORE_PUBLIC_KEY, pwk::PWKConfig::PUSH_SENDER_ID, pwk::PWKConfig::SOCIAL_APP_ID,
                       pwk::PWKConfig::WEB_ANALYTICS_ID, pwk::PWKConfig::ATTRIBUTION_ID,
                       pwk::PWKConfig::ATTRIBUTION_SECRET, pwk::PWKConfig::ANALYTICS_APP_KEY})) {
        // Searching for an empty text always succeeds at position 0, so an empty setting would be
        // reported below as a leak. This stops with the true reason.
        ASSERT_FALSE(value.empty());
        EXPECT_EQ(logs.find(value), std::string::npos) << "the log holds a setting's value";
    }
    EXPECT_EQ(logs.find("lv0001"), std::string::npos) << "the log holds an event token";
}

} // namespace
} // namespace game_testing

namespace game_testing {
namespace {

// Follows the track from the view on screen to its controller, its model and its entity views, and
// checks that all of them are the same objects and not equal-looking copies.
TEST_F(EntryTest, AtReadyTheMainScreenShowsTheTrackOnTheChaptersZoneWithItsEntities) {
    startEntry();
    ASSERT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
    auto& game = *entry->game();
    // A cast to a reference throws on a wrong class instead of giving null, so no separate check
    // is needed before main is used.
    auto& main = dynamic_cast<match3::VCMain&>(game.vcmain());
    // The track view on screen is the one the track view-controller moves, set up with the track.
    const auto view = std::dynamic_pointer_cast<match3::VTrack>(main.vtrack.view());
    ASSERT_TRUE(view);
    EXPECT_EQ(view, match3::VCTrack::of(game).vtrack);
    EXPECT_EQ(view->parent(), dynamic_cast<orvane::MiniGameUI&>(*game.ui).root()->layerViews.get());
    ASSERT_TRUE(view->track);
    EXPECT_EQ(view->track, game.ctrack->getTrack());
    // The first chapter's zone with a view for each of its entities.
    const auto chapter = game.cstory->getCurrentChapter();
    ASSERT_TRUE(chapter);
    const auto vzone = view->getVTrackZone(chapter->zone);
    ASSERT_TRUE(vzone);
    ASSERT_TRUE(vzone->zone);
    // Checked first because the size comparison below would also hold for 0 and 0.
    EXPECT_FALSE(vzone->zone->entities.empty());
    EXPECT_EQ(vzone->ventities.size(), vzone->zone->entities.size());
    // The overlay on screen is the story player's.
    EXPECT_EQ(main.vdialogue.view(), match3::VCStory::of(game).vdialogue);
}

// Reads the hero and the scale as they are at ready, then runs the loop until the opening story
// has changed both.
TEST_F(EntryTest, TheOpeningStoryMovesTheCameraOntoTheHeroWhoLandsOnTheSquare) {
    startEntry();
    ASSERT_TRUE(runUntilReadies(1)) << orvane::Log::logs();
    auto& game = *entry->game();
    const auto& vtrack = match3::VCTrack::of(game).vtrack;
    ASSERT_TRUE(vtrack);
    const auto vzone = vtrack->getVTrackZone("1");
    ASSERT_TRUE(vzone);
    // The doubled backslash is C++ escaping; the key looked up holds a single one.
    const auto hero = vzone->getVEntity("hero\\skeleton#1");
    ASSERT_TRUE(hero);
    EXPECT_FALSE(hero->visible()) << "the hero arrives with the story";
    // Taken before the story moves the camera, as the zoom below is measured against it.
    const double reference = vtrack->referenceScale();
    EXPECT_DOUBLE_EQ(vtrack->vzonesLayer->scaleX(), reference);
    // The focus step zooms in on the hero, then the hero lands.
    ASSERT_TRUE(runUntil([&] { return hero->visible() && hero->display && hero->display->alpha() == 1; }));
    // The story zooms to 1.2 times the reference, so 0.5 would become 0.6. The tolerance absorbs
    // rounding, while the untouched scale above can be compared more strictly.
    EXPECT_NEAR(vtrack->vzonesLayer->scaleX(), reference * 1.2, 1e-6);
    EXPECT_TRUE(hero->display->visible());
    EXPECT_EQ(hero->entity->state["v"], "y");
    // The birds the opening starts with came from the pack.
    EXPECT_TRUE(game.cassets->getSound("track/birds"));
}

} // namespace
} // namespace game_testing
