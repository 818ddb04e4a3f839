/*
 * Exercises a game's themes, its server and account choices, and the addresses it opens. The tests
 * run on a hand-driven loop: a call returns a promise, the loop is flushed or advanced, and the
 * watched result is read. Where a choice needs the player, the test finds the alert among the
 * stage's children and answers it with a simulated mouse press. Opened addresses are read back
 * from the calls recorded by the native layer, and refusals from the log lines.
 */
#include "orvane/minigames/MiniGame.h"

#include "orvane/display/Alert.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/seams/ThemeHost.h"
#include "runtime/classic/Stage.h"
#include "shell/support/ShellTest.h"

using orvane::MiniGame;
using orvane::Value;
using shell_testing::RecordingTheme;
using shell_testing::TestGame;
using testing_support::watch;

namespace {

// A game whose edition theme records its set-up; it may make one in its constructor already.
class ThemedGame : public TestGame {
public:
    // The early theme is made in this constructor's body, where a virtual call already reaches
    // this class's createTheme. In the base constructor the same call could not get here, because
    // the derived part does not exist yet.
    ThemedGame(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite,
               std::shared_ptr<orvane::ExternalAPI> external, bool early)
        : TestGame(std::move(sprite), std::move(external)) {
        if (early)
            setTheme(createTheme("early"));
    }
    std::shared_ptr<orvane::ThemeHost> createTheme(const std::string& lang) override {
        return std::make_shared<RecordingTheme>(lang);
    }
    // The unchecked cast holds as long as the current theme came from createTheme above. A test
    // that sets another kind of theme must not call this.
    RecordingTheme& recording() { return static_cast<RecordingTheme&>(*theme()); }
};

class MiniGameTest : public shell_testing::ShellTest {
protected:
    // Runs before the base fixture is torn down, so the static container state is reset while the
    // fixture's stage and game members still exist.
    ~MiniGameTest() override { orvane::UIContainer::resetForTesting(); }

    std::shared_ptr<ThemedGame> themed(bool early = false) {
        return MiniGame::create<ThemedGame>(sprite, makeFacade(), early);
    }
    // The alert the stage shows, if any.
    std::shared_ptr<orvane::Alert> shownAlert() const {
        // Looks at direct children of the stage only and returns the first alert in child order;
        // an alert nested deeper would count as not shown.
        for (const auto& child : stage->children())
            if (auto alert = std::dynamic_pointer_cast<orvane::Alert>(child))
                return alert;
        return nullptr;
    }
    // Presses and releases the mouse in the middle of the button whose text equals the option. If
    // no button matches, nothing is clicked and only the clock moves, so the caller's check of the
    // result is what fails.
    void choose(orvane::Alert& alert, const std::string& option) {
        for (const auto& button : alert.buttons) {
            if (button->text() != option)
                continue;
            const rt::Rectangle b = button->getBounds();
            // The centre is taken in the button's own coordinates, whose origin need not be its
            // corner: bounds with x = -10 and width 80 give 30. The stage wants global
            // coordinates, hence the conversion.
            const rt::Point p = button->localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
            stage->mouseDown(p.x, p.y);
            stage->mouseUp(p.x, p.y);
        }
        // Callers read the promise straight after this, so the clock is moved on here to let the
        // answer get through.
        loop.advance(500);
    }
    std::size_t opened(const std::string& url) const { return native->count("openUrl " + url); }
};

TEST_F(MiniGameTest, TheFirstThemeIsTheMostDerivedGamesUnlessItsConstructorMadeOne) {
    auto game = themed();
    EXPECT_EQ(game->theme()->lang(), "en");
    // The reference cast throws if the theme came from anywhere but ThemedGame's override, which
    // shows that the first theme is made once the whole object is constructed.
    EXPECT_NO_THROW(dynamic_cast<RecordingTheme&>(*game->theme()));
    EXPECT_EQ(themed(true)->theme()->lang(), "early");
}

TEST_F(MiniGameTest, ASetThemeIsInitialisedOnlyOnceTheDisplaysRootExists) {
    auto game = themed();
    game->setTheme(game->createTheme("fr"));
    EXPECT_TRUE(game->recording().calls.empty());
    startDisplay(*game);
    // Starting the display does not catch up on a theme that was set before it; only the theme set
    // afterwards gets its two set-up calls, in the order checked below.
    EXPECT_TRUE(game->recording().calls.empty());
    game->setTheme(game->createTheme("de"));
    EXPECT_EQ(game->recording().calls, (std::vector<std::string>{"init", "initModifiers"}));
}

TEST_F(MiniGameTest, ServerSelectionAsksOnlyWhenNoServerIsGivenOrForced) {
    const Value a = {{"name", "A"}, {"url", "https://a.test/"}};
    const Value b = {{"name", "B"}, {"url", "https://b.test/"}};
    struct Row {
        const char* name;
        Value servers;
        int force;
        Value result;
    };
    // The forced number is a zero-based index, with -1 for none: 1 picks the second entry. A
    // missing list still resolves, with a null value, and a single server is taken without asking.
    const Row rows[] = {
        {"no list", nullptr, -1, nullptr},
        {"one", Value::array({a}), -1, a},
        {"two, second forced", Value::array({a, b}), 1, b},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The list is static and outlives the row, so each case sets it before asking.
        MiniGame::servers = row.servers;
        auto selected = watch(MiniGame::serverSelection(*stage, row.force));
        loop.flush();
        ASSERT_TRUE(selected->value);
        EXPECT_EQ(*selected->value, row.result);
        EXPECT_FALSE(shownAlert());
    }
    // Out of the list: the player picks in the classic alert.
    MiniGame::servers = Value::array({a, b});
    // Index 5 lies outside a list of two, so it is treated as no choice at all and the player is
    // asked, instead of the call failing.
    auto picked = watch(MiniGame::serverSelection(*stage, 5));
    loop.flush();
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text, orvane::Markup("Select a server"));
    EXPECT_EQ(alert->title, orvane::Markup("Servers"));
    choose(*alert, "B");
    ASSERT_TRUE(picked->value);
    EXPECT_EQ(*picked->value, b);
    EXPECT_TRUE(logHolds("selectServer:"));
}

TEST_F(MiniGameTest, AccountSelectionAsksOnlyForADeveloperCode) {
    auto other = watch(MiniGame::accountSelection(*stage, "abc"));
    loop.flush();
    ASSERT_TRUE(other->value);
    // The promise resolves with an empty optional, the same result a developer gets by answering
    // "No".
    EXPECT_FALSE(*other->value);
    EXPECT_FALSE(shownAlert());

    for (const char* answer : {"Yes", "No"}) {
        SCOPED_TRACE(answer);
        auto chosen = watch(MiniGame::accountSelection(*stage, "Rbo42"));
        loop.flush();
        const auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_NE(alert->text.html().find("Login with?"), std::string::npos);
        EXPECT_EQ(alert->title, orvane::Markup("Account"));
        choose(*alert, answer);
        ASSERT_TRUE(chosen->value);
        // The conversion to std::string makes this compare text; two character pointers would be
        // compared by address.
        EXPECT_EQ(*chosen->value, answer == std::string("Yes") ? std::optional<std::string>("Rbo42") : std::nullopt);
    }
}

TEST_F(MiniGameTest, OnlyWebPagesOpen) {
    game = makeGame();
    struct Row {
        std::string url;
        bool opens;
        const char* scheme;
    };
    // The two http rows differ in their host: the loopback address opens, an ordinary host is
    // refused. The other refused rows each use a different scheme, which the log line has to name.
    const Row rows[] = {
        {"https://www.kelvadro.com/help?x=1", true, ""},
        {"http://127.0.0.1:8123/x", true, ""},
        {"http://example.org/", false, "http"},
        {"javascript:alert(1)", false, "javascript"},
        {"file:///etc/passwd", false, "file"},
        {"intent://scan/#Intent;scheme=zxing;end", false, "intent"},
        {"data:text/html,<script>alert(1)</script>", false, "data"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        // Emptied for each row, so that the count of one below covers this refusal alone.
        lines.clear();
        EXPECT_EQ(game->goUrl(row.url), row.opens);
        EXPECT_EQ(opened(row.url), row.opens ? 1u : 0u);
        if (!row.opens) {
            EXPECT_EQ(lines.size(), 1u);
            EXPECT_EQ(logCount(std::string("goUrl: refused an address of scheme ") + row.scheme), 1u);
        }
    }
}

TEST_F(MiniGameTest, SupportAndForumOpenHalfASecondLaterOnAnInstalledApp) {
    game = makeGame();
    game->config["supportUrl"] = "https://help.test/?lang=en";
    game->goSupport();
    game->goForum();
    // 499 and then 1 pin the delay to exactly 500: nothing is open one step before, and both
    // addresses are open on the step itself.
    loop.advance(499);
    EXPECT_EQ(opened("https://help.test/?lang=en"), 0u);
    loop.advance(1);
    EXPECT_EQ(opened("https://help.test/?lang=en"), 1u);
    EXPECT_EQ(opened(MiniGame::DEFAULT_FORUM_URL), 1u);
}

TEST_F(MiniGameTest, SupportNamesTheMemberByItsIdAndNeverByItsCode) {
    game = makeGame();
    game->config["supportUrl"] = "https://help.test/?a=1";
    game->goSupport();
    loop.advance(500);
    EXPECT_EQ(opened("https://help.test/?a=1"), 1u) << "without an id the address is opened unchanged";

    auto& me = *game->member->me();
    me.memberId = "4711";
    me.c = "c0de-of-the-member";
    game->goSupport();
    loop.advance(499);
    EXPECT_EQ(opened("https://help.test/?a=1&id=4711"), 0u);
    loop.advance(1);
    // The id is joined with "&" because the address already has a query. The page without one,
    // further down, gets "?id=4711" instead.
    EXPECT_EQ(opened("https://help.test/?a=1&id=4711"), 1u);
    game->config["supportUrl"] = "https://help.test/page";
    game->goSupport();
    loop.advance(500);
    EXPECT_EQ(opened("https://help.test/page?id=4711"), 1u);
    // Searches everything handed to the native layer and everything logged, not just the opened
    // address, so the planted text cannot slip out by another way.
    for (const std::string& call : native->calls())
        EXPECT_EQ(call.find("c0de-of-the-member"), std::string::npos) << call;
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("c0de-of-the-member"), std::string::npos) << line;
}

} // namespace
