// The app booted against the stand-in with the fakes of the later libraries: the three start keys
// in one request, the chapter and its zone, the set-up and the ready hook in their order, each
// object made once; a missing start key or start asset fails the boot, whose reboot then gets to
// ready; a key prefix puts every key under it.
#include "match3/controller/app/CMain.h"

#include "app/support/AppTest.h"
#include "common/SourceRoot.h"
#include "match3/controller/app/CSounds.h"
#include "match3/controller/app/CUI.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/datastore/CDataStore.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameOptionsGroup.h"
#include "orvane/scene/controls/Button.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using app_testing::AppTest;
using app_testing::Journal;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Cuts a request's joined key list at its commas, so "a,b" gives "a" and "b". A text with no
// characters gives an empty list, and a comma at the very end adds no empty last part.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        out.push_back(part);
    return out;
}

class AppBootTest : public AppTest {
protected:
    // Compares whole entries, so "zone 1" is not found in "goToZone 1 0". It also works as a wait
    // condition while the boot is still adding to the journal.
    bool journalHolds(const std::string& entry) const {
        return std::find(journal->begin(), journal->end(), entry) != journal->end();
    }
    // The journal from the first entry of the boot's content-store work on.
    static Journal from(const Journal& journal, const std::string& first) {
        // When the entry is not in the journal the search stops at the end and the copy is empty.
        const auto at = std::find(journal.begin(), journal.end(), first);
        return Journal(at, journal.end());
    }
};

TEST_F(AppBootTest, BootsToReadyWithTheStartKeysTheChapterAndItsZoneThenSetupAndReady) {
    bootApp();
    ASSERT_TRUE(runUntilAppReady());
    // "checkTask" is the last entry of the exact list compared below, so it gets a wait of its
    // own. Without it the comparison would depend on whether that entry was already in when the
    // app became ready.
    ASSERT_TRUE(runUntil([&] { return journalHolds("checkTask"); }));

    const Json gets = dataGets();
    // Asserted rather than expected, because the lines below index the three requests. The start
    // keys have to arrive as one joined text, while the chapter and the zone each go out alone.
    ASSERT_EQ(gets.size(), 3u) << gets.dump();
    EXPECT_EQ(gets[0]["keys"], "episodes/config,story/config,track/assets");
    EXPECT_EQ(gets[0]["live"], "true");
    EXPECT_EQ(gets[1]["keys"], "story/chapter/1");
    EXPECT_EQ(gets[2]["keys"], "track/zone/1");

    // The full list is compared in order, so an entry that is extra, repeated or early fails as
    // surely as a missing one. It pins that "setup" waits for the zone document and that "ready"
    // comes only after the track was sent to its zone.
    EXPECT_THAT(*journal, ElementsAreArray(std::vector<std::string>{
                              "episodes", "track assets", "zones", "story", "chapter 1", "zone 1", "setup",
                              "setupCurrentProgress", "skipToCurrentProgress", "vcmain init", "showTrack",
                              "goToZone 1 0", "ready", "playOn", "checkTask"}));
    // A second object of the same kind would add an entry to this list and break the match.
    EXPECT_THAT(*built, ElementsAreArray(app_testing::buildOrder()));
    EXPECT_EQ(logCount("datastore"), 1u);

    // The consumers got the halves of "story/config" and the documents as stored.
    auto& story = dynamic_cast<app_testing::FakeStory&>(*app->cstory);
    // The casts are to references, so an object that is not the expected fake throws and ends the
    // test here instead of giving a null pointer to read through.
    auto& track = dynamic_cast<app_testing::FakeTrack&>(*app->ctrack);
    auto& view = dynamic_cast<app_testing::FakeTrackView&>(*app->vctrack);
    EXPECT_EQ(track.zones["zones"][0]["height"], 2880);
    EXPECT_EQ(story.story["chapters"][0]["zone"], "1");
    // The zone file is parsed again from the source tree, so the whole document is compared and a
    // field changed on the way would show.
    std::ifstream zoneFile(testsupport::sourceRoot() / "content/track/zone/1.json");
    EXPECT_EQ(story.zoneData, orvane::Value::parse(zoneFile));
    EXPECT_TRUE(view.assets.contains("track\\skeletal\\hero\\skeleton"));
    EXPECT_EQ(dynamic_cast<app_testing::FakeEpisodes&>(*app->cepisodes).config["episodes"][0]["published"], 63);

    // The objects the shell holds are the app's, and the display takes the design size.
    EXPECT_EQ(app->assets.get(), app->cassets.get());
    EXPECT_EQ(app->sounds.get(), app->csounds.get());
    EXPECT_EQ(app->payments, app->cpayments);
    EXPECT_NE(dynamic_cast<match3::CUI*>(app->ui.get()), nullptr);
    // Only the last size counts; the display may have taken others before it. The list is checked
    // first because back() needs an element.
    ASSERT_FALSE(app->scene->sizes.empty());
    EXPECT_EQ(app->scene->sizes.back(), (orvane::MiniGameScene::Size{1080, 1920}));
    // The edition's start assets are in.
    EXPECT_NE(app->cassets->getCharacterSkeletal("grandma"), nullptr);
    EXPECT_NE(app->cassets->getGridSkeletal("end_level"), nullptr);
    EXPECT_NE(app->cassets->getMainTexture("panel"), nullptr);
}

TEST_F(AppBootTest, AMissingStartKeyFailsTheBootBeforeSetupAndTheRebootWithTheKeyBackIsReady) {
    const std::filesystem::path content = copyContent();
    // One of the three start keys goes missing with its file. The later serveContent() without
    // arguments puts the key back.
    std::filesystem::remove(content / "story" / "config.json");
    serveContent(content, true);
    // Has to be set before the boot: a held alert stays open, which lets the test look at the
    // failed state before closing the alert starts the reboot.
    dialogs->holdAlerts = true;
    bootApp();
    ASSERT_TRUE(runUntil([&] { return !dialogs->held.empty(); }));

    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_THAT(dialogs->shown.back(), HasSubstr("Loading error"));
    // The failure carries its kind and the one key that was missing, not the joined list that was
    // asked for.
    EXPECT_EQ(app->loadConnectedFailure, "notFound|story/config");
    EXPECT_EQ(logCount("datastore"), 1u) << "the log timer ends on failure too";
    EXPECT_FALSE(journalHolds("setup"));
    // "episodes" is the first entry of a good boot and its document was there, so its absence
    // shows that one missing key holds back the others of the same request.
    EXPECT_FALSE(journalHolds("episodes")) << "nothing is handed on from a failed load";
    EXPECT_EQ(app->readyRuns, 0);
    // The first boot does not count here: the number is 0 now and 1 once the alert has been
    // closed.
    EXPECT_EQ(appBoots, 0);

    // Closing the alert reboots; the key is back in the store.
    serveContent();
    // Both lists are emptied before the alert closes, so that they hold the second boot alone.
    // Objects noted by the failed boot would otherwise stand ahead of the expected build order.
    built->clear();
    journal->clear();
    ASSERT_TRUE(dialogs->closeAlert());
    // The wait runs across the reboot, so the app pointer is tested before its ready count is
    // read.
    ASSERT_TRUE(runUntil([&] { return appBoots == 1 && app && app->readyRuns > 0; }));
    EXPECT_EQ(from(*journal, "setup").front(), "setup");
    EXPECT_THAT(*built, ElementsAreArray(app_testing::buildOrder()));
}

TEST_F(AppBootTest, AMissingStartAssetFailsTheBoot) {
    const std::filesystem::path package = packageApp() / "assets" / "SD";
    std::filesystem::copy(testsupport::sourceRoot() / "assets" / "SD", package,
                          std::filesystem::copy_options::recursive);
    // The rest of the SD folder is copied in full, which leaves this file as the one reason for
    // the boot to fail.
    std::filesystem::remove(package / "characters.xml");
    dialogs->holdAlerts = true;
    bootApp();
    ASSERT_TRUE(runUntil([&] { return !dialogs->held.empty(); }));
    EXPECT_THAT(dialogs->shown.back(), HasSubstr("Loading error"));
    // The alert only says that loading failed; the log is where the missing file is named.
    EXPECT_TRUE(logHolds("SD/characters.xml"));
    EXPECT_EQ(app->readyRuns, 0);
}

TEST_F(AppBootTest, WithAPrefixEveryKeyGoesOutUnderItAndTheStartKeysReachTheirConsumersInOrder) {
    // The prefix must be in place before the boot, since the start keys are asked for during it.
    // The served content is laid out under the same prefix, or none of them would be found.
    match3::CMain::DATASTORE_PREFIX = "p";
    serveContent(contentWithPrefix("p"));
    bootApp();
    ASSERT_TRUE(runUntilAppReady());

    const Json gets = dataGets();
    ASSERT_EQ(gets.size(), 3u) << gets.dump();
    EXPECT_EQ(gets[0]["keys"], "p/episodes/config,p/story/config,p/track/assets");
    // Each joined list is split first, because "p/a,b" as a whole begins with the prefix although
    // its second key lacks it. Finding "p/" at position 0 means the key starts with it.
    for (const Json& get : gets)
        for (const std::string& key : split(get["keys"].get<std::string>()))
            EXPECT_EQ(key.rfind("p/", 0), 0u) << key;
    // The order of the first four entries is the same as in a boot without a prefix, so the
    // consumers are matched to their documents whichever prefix the keys went out under.
    EXPECT_THAT(std::vector<std::string>(journal->begin(), journal->begin() + 4),
                ElementsAreArray(std::vector<std::string>{"episodes", "track assets", "zones", "story"}));
    // The client knows its keys without the prefix.
    EXPECT_TRUE(app->cdatastore->isLive("story/chapter/1"));
}

TEST_F(AppBootTest, AListedTesterEndsTheTestingGroupWithSkipLevelsAndAnotherMemberHasNoTestingGroup) {
    bootApp();
    ASSERT_TRUE(runUntilAppReady());
    loop.advance(100);
    auto* ui = dynamic_cast<match3::CUI*>(app->ui.get());
    ASSERT_NE(ui, nullptr);
    // An id without a value becomes an empty text and stops the test at the next line, before it
    // could be put into the list of testers.
    const std::string memberId = app->member->me()->memberId.value_or("");
    ASSERT_FALSE(memberId.empty());

    // The list is added after the boot and still takes effect, as the dialog made next decides on
    // its testing group from the configuration of that moment.
    app->booter->addConfig(orvane::Value{{"testing", {{"members", orvane::Value::array({memberId})}}}});
    auto dialog = ui->createOptions();
    ASSERT_TRUE(dialog->testingGroup);
    const auto& rows = *dialog->testingGroup->content;
    // The cast gives null when the last row is not a button, which the assertion below catches
    // before the click.
    auto last = std::dynamic_pointer_cast<orvane::Button>(rows.getChildAt(rows.numChildren() - 1));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->textLabel().value_or(""), "Toggle Skip levels");
    EXPECT_FALSE(match3::CMain::TESTING_SKIP_LEVELS);
    last->click();
    EXPECT_TRUE(match3::CMain::TESTING_SKIP_LEVELS);
    // The flag is static and outlives the app; the second click shows the way back and also leaves
    // it as it was found.
    last->click();
    EXPECT_FALSE(match3::CMain::TESTING_SKIP_LEVELS);

    // With the id "12" the list would hold "120": an id that is only the beginning of a listed one
    // does not match. The new list also takes the place of the earlier one, for the member would
    // still be found if the two were joined.
    app->booter->addConfig(orvane::Value{{"testing", {{"members", orvane::Value::array({memberId + "0"})}}}});
    EXPECT_FALSE(ui->createOptions()->testingGroup);
}

} // namespace
