/*
 * Drives the consent service through a subclass that keeps its dialogs, opened links and
 * connection state in memory, over a record store in a temporary folder. A test passes a
 * configuration entry to init, calls prompt, flushes the loop so that the dialog appears, and
 * presses buttons by their text. It then checks how the promise settled and what settings() holds.
 * A restart is played by swapping the shared store: on the same folder, accepted versions must be
 * read back, while another folder starts without any.
 */
#include "services/ServicesTesting.h"
#include "services/orvane/multiplatform/config/ConfigTesting.h"

#include "common/PromiseOutcome.h"
#include "common/TempDir.h"
#include "orvane/display/Alert.h"
#include "orvane/display/UIContainer.h"
#include "orvane/localization/Lang.h"
#include "orvane/multiplatform/privacy/PrivacyAPI.h"
#include "orvane/utils/TimeUtils.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/Stage.h"
#include "runtime/store/SharedRecordStore.h"

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace orvane;
using testing_support::watch;

// Stands in for the outside world only: the consent logic under test is still that of PrivacyAPI.
// Tests set connected before a call and read the recorded lists after it.
class RecordingPrivacy : public PrivacyAPI {
public:
    using PrivacyAPI::PrivacyAPI;

    bool connected = true;
    std::vector<std::string> links;
    std::vector<std::shared_ptr<Alert>> alerts;
    // Filled together with alerts, so sizes[i] is the width and height asked for alerts[i].
    std::vector<std::pair<unsigned, unsigned>> sizes;

protected:
    std::shared_ptr<Alert> makeAlert(unsigned width, unsigned height) override {
        // The base builds the real alert, so titles, texts and buttons can be checked on the
        // object the service itself uses.
        auto alert = PrivacyAPI::makeAlert(width, height);
        alerts.push_back(alert);
        sizes.emplace_back(width, height);
        return alert;
    }
    void openLink(const std::string& url) override { links.push_back(url); }
    bool isConnected() const override { return connected; }
};

// This game's entry of the configuration, its version replaced when given.
Value gameConfig(std::optional<int> version = std::nullopt) {
    std::ifstream file(config_testing::StandIn::contentFile("config.json"));
    Value entry = Value::parse(file).at("privacy");
    if (version)
        entry["both"]["version"] = *version;
    return entry;
}

// Keeps the order of the alert's buttons, so a comparison also checks their sequence.
std::vector<std::string> buttonTexts(const Alert& alert) {
    std::vector<std::string> texts;
    for (const auto& button : alert.buttons)
        texts.push_back(button->text());
    return texts;
}

// Gives each test an own folder, stage and set of English texts. The store is reached through a
// static of LocalData, so it has to be put in place before a service is built and taken away
// afterwards.
class PrivacyAPITest : public services_testing::ServicesTest {
protected:
    PrivacyAPITest() {
        restart();
        lang.change("en", Value{{"lib.privacy.both.titleFirst", "Welcome"},
                                {"lib.privacy.both.titleUpdate", "Updated terms"},
                                {"lib.privacy.both.message", "{developer} makes {game}"},
                                {"lib.privacy.both.accept", "Accept"},
                                {"lib.privacy.tou.button", "Terms"},
                                {"lib.privacy.pp.button", "Privacy"},
                                {"lib.privacy.deleted.title", "Deleted"},
                                {"lib.privacy.deleted.textOffline", "Go online"}});
    }
    ~PrivacyAPITest() override {
        // The body of a destructor runs before the members are destroyed, so the shared store is
        // let go while its temporary folder still exists. Both calls undo static state that would
        // otherwise reach the next test.
        LocalData::setSharedStore(nullptr);
        UIContainer::resetForTesting();
    }

    // Puts a new store over a folder below data. With the same folder it knows only what was
    // written there, as after a real start; with a new name it begins empty.
    void restart(const std::string& folder = "app") {
        LocalData::setSharedStore(std::make_shared<rt::SharedRecordStore>(rt::AppStorage(data.path() / folder)));
    }

    // Clicks the alert's button of that text and lets the hide play out.
    void press(Alert& alert, const std::string& text) {
        for (const auto& button : alert.buttons) {
            if (button->text() == text) {
                rt::classic::MouseEvent click(rt::classic::MouseEvent::CLICK, 0, 0);
                button->dispatchEvent(click);
            }
        }
        // Runs even when no button has that text, so a wrong label shows up only in the
        // expectations that follow.
        loop.advance(2000);
    }

    testing_support::TempDir data;
    rt::classic::Stage stage{800, 1200};
    Lang lang;
};

TEST_F(PrivacyAPITest, ANewPlayerAcceptsOnceForAllDocumentsAndTheNextStartAsksNothing) {
    TimeUtils::setNow(1700000000000.0);
    {
        RecordingPrivacy privacy;
        privacy.init(gameConfig());
        EXPECT_TRUE(privacy.requiresConsent());
        // The game name holds characters special to HTML, which must come out escaped once
        // {developer} and {game} are filled in.
        auto outcome = watch(privacy.prompt(stage, lang, nullptr, "Gems <&> Co", "Maker"));
        loop.flush();
        ASSERT_EQ(privacy.alerts.size(), 1u);
        Alert& alert = *privacy.alerts[0];
        EXPECT_EQ(privacy.sizes[0], std::make_pair(400u, 180u));
        EXPECT_EQ(alert.title.html(), "Welcome");
        EXPECT_EQ(alert.text.html(), "Maker makes Gems &lt;&amp;&gt; Co");
        EXPECT_EQ(buttonTexts(alert), (std::vector<std::string>{"Terms", "Privacy", "Accept"}));

        // The links leave the dialog open; "both" falls back on its own address for the terms.
        press(alert, "Terms");
        press(alert, "Privacy");
        EXPECT_FALSE(outcome->settled());
        ASSERT_EQ(privacy.links.size(), 2u);
        EXPECT_EQ(privacy.links[0], "https://www.kelvadro.com/tou.php");
        EXPECT_EQ(privacy.links[1], "https://www.kelvadro.com/tou.php");

        press(alert, "Accept");
        ASSERT_TRUE(outcome->value);
        EXPECT_TRUE(*outcome->value);
        // The date is taken from "both" and compared with the other two below, which shows that
        // one acceptance stamps all three kinds alike. Its own value is only checked against the
        // lower bound set at the start.
        const Value date = privacy.settings()["both"]["date"];
        EXPECT_GE(date.get<double>(), 1700000000000.0);
        for (const char* kind : {"both", "tou", "pp"}) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(privacy.settings()[kind]["version"], 1);
            EXPECT_EQ(privacy.settings()[kind]["date"], date);
        }
        // Writes the consent out before the store is replaced; the second half of the test can
        // find it only in the folder.
        privacy.flush();
    }
    restart();
    RecordingPrivacy next;
    next.init(gameConfig());
    EXPECT_FALSE(next.requiresConsent());
    auto outcome = watch(next.prompt(stage, lang, nullptr, "Gems", "Maker"));
    loop.flush();
    EXPECT_TRUE(next.alerts.empty());
    ASSERT_TRUE(outcome->value);
    // The promise resolves to true after an acceptance and to false when there was nothing to ask,
    // so both count as success.
    EXPECT_FALSE(*outcome->value);
    TimeUtils::useSystemClock();
}

TEST_F(PrivacyAPITest, ARaisedVersionAsksAgainWithTheUpdateTitleAndAConsentNeverLowersAVersion) {
    {
        RecordingPrivacy privacy;
        // Consent to version 1 is recorded before init brings in version 2. As 2 is above 1 the
        // player is asked again, and the earlier consent selects the update title instead of
        // "Welcome".
        privacy.consent("both", 1);
        privacy.init(gameConfig(2));
        EXPECT_TRUE(privacy.requiresConsent());
        watch(privacy.prompt(stage, lang, nullptr, "Gems", "Maker"));
        loop.flush();
        ASSERT_EQ(privacy.alerts.size(), 1u);
        EXPECT_EQ(privacy.alerts[0]->title.html(), "Updated terms");
        press(*privacy.alerts[0], "Accept");
        EXPECT_EQ(privacy.settings()["both"]["version"], 2);

        // A second init on the same service lowers the configured version to 1, which the accepted
        // 2 already covers.
        privacy.init(gameConfig(1));
        EXPECT_FALSE(privacy.requiresConsent());
        privacy.consent("tou", 3);
        // Consenting to 1 after 3 leaves 3 in place: the stored version only goes up.
        privacy.consent("tou", 1);
        EXPECT_EQ(privacy.settings()["tou"]["version"], 3);
        privacy.flush();
    }
    // The next start keeps version 2, so configured version 1 asks nothing; without init nothing is asked.
    RecordingPrivacy privacy;
    privacy.init(gameConfig());
    EXPECT_FALSE(privacy.requiresConsent());
    RecordingPrivacy disabled;
    EXPECT_FALSE(disabled.enabled());
    EXPECT_FALSE(disabled.requiresConsent());
}

// Each case lists a configuration, the consents given after init and the expected answer. A null
// configuration means that init is not called. In separate mode both documents count, so accepting
// "tou" alone still leaves consent required.
TEST_F(PrivacyAPITest, WhenConsentIsRequiredByMode) {
    struct Case {
        const char* name;
        Value config;
        std::vector<std::pair<std::string, int>> accepted;
        bool required;
    };
    const std::vector<Case> cases = {
        {"no entry", nullptr, {}, false},
        {"empty mode", Value{{"mode", ""}, {"both", {{"version", 1}}}}, {}, false},
        {"separate, nothing accepted",
         Value{{"mode", "separate"}, {"tou", {{"version", 1}}}, {"pp", {{"version", 1}}}},
         {},
         true},
        {"separate, terms only",
         Value{{"mode", "separate"}, {"tou", {{"version", 1}}}, {"pp", {{"version", 1}}}},
         {{"tou", 1}},
         true},
        {"separate, both documents",
         Value{{"mode", "separate"}, {"tou", {{"version", 1}}}, {"pp", {{"version", 1}}}},
         {{"tou", 1}, {"pp", 1}},
         false},
        {"both, accepted", gameConfig(), {{"both", 1}}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // A folder for each case, "case0", "case1" and so on, keeps consents of one case from
        // answering for the next.
        restart("case" + std::to_string(i));
        RecordingPrivacy privacy;
        if (!c.config.is_null())
            privacy.init(c.config);
        for (const auto& [kind, version] : c.accepted)
            privacy.consent(kind, version);
        EXPECT_EQ(privacy.requiresConsent(), c.required);
    }
}

TEST_F(PrivacyAPITest, ADeletionOfflineShowsOnlyTheSupportDialogAndAConsentOnlineClearsIt) {
    RecordingPrivacy privacy;
    privacy.init(gameConfig());
    privacy.consent("both", 1);
    // Deleting marks the settings as deleted, which makes consent required again although version
    // 1 was accepted before.
    privacy.deleteData();
    EXPECT_TRUE(privacy.isDeleted());
    // The consent to "both" already gave "tou" version 1, so initialConsent reports false and 5 is
    // not stored.
    EXPECT_FALSE(privacy.initialConsent("tou", 5));
    EXPECT_EQ(privacy.settings()["tou"]["version"], 1);

    privacy.connected = false;
    EXPECT_TRUE(privacy.requiresConsent());
    int support = 0;
    auto offline = watch(privacy.prompt(
        stage, lang, [&] { ++support; }, "Gems", "Maker"));
    loop.flush();
    ASSERT_EQ(privacy.alerts.size(), 1u);
    EXPECT_EQ(privacy.alerts[0]->text.html(), "Go online");
    // Offline there is no Accept button, so the player can't consent from this dialog. Pressing
    // Support runs the callback and leaves the promise open.
    EXPECT_EQ(buttonTexts(*privacy.alerts[0]), std::vector<std::string>{"Support"});
    press(*privacy.alerts[0], "Support");
    EXPECT_EQ(support, 1);
    EXPECT_FALSE(offline->settled());

    privacy.connected = true;
    auto online = watch(privacy.prompt(stage, lang, nullptr, "Gems", "Maker"));
    loop.flush();
    ASSERT_EQ(privacy.alerts.size(), 2u);
    // After a deletion the dialog greets as for a new player, although a version had been accepted
    // earlier.
    EXPECT_EQ(privacy.alerts[1]->title.html(), "Welcome");
    press(*privacy.alerts[1], "Accept");
    ASSERT_TRUE(online->value);
    EXPECT_FALSE(privacy.isDeleted());
    // Accepting removes the "deleted" key altogether; it isn't left behind as false.
    EXPECT_FALSE(privacy.settings()["both"].contains("deleted"));
    EXPECT_FALSE(privacy.requiresConsent());
}

} // namespace
