/*
 * Drives the game centre services against a scripted extension on the loop's clock, so delays of
 * half a minute take no real waiting. A test scripts the extension's answers, calls the service,
 * moves the loop and then reads the outcome, the extension's call record, the log and the stored
 * `loginRejected` flag. The fixture puts the service into the facade and counts its login changes.
 * Set-up of the extension is remembered across services, so the fixture resets that state around
 * each test.
 */
#include "services/FacadeTesting.h"

#include "devserver/SignatureVerifier.h"
#include "orvane/Err.h"
#include "orvane/display/Alert.h"
#include "orvane/display/UIContainer.h"
#include "orvane/multiplatform/device/StageDialogs.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPI.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPIMobile.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPIPlayStore.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/Stage.h"
#include "testing/runtime/native/ScriptedGameServices.h"

#include <memory>
#include <string>

namespace {

using namespace orvane;
using testing_support::watch;

// The stored record the tests read behind the service's back. The spelling, with its small "s",
// has to match the one the service writes, or the flag would read as false.
constexpr const char* RECORD = "GameCenterAPIPlaystore";

class GameServicesTest : public facade_testing::FacadeTest {
protected:
    // Without this reset a service of an earlier test could leave the extension marked as set up,
    // and the test that counts `initialize store` would depend on the order of the tests.
    GameServicesTest() { GameCenterAPIMobile::resetForTesting(); }
    ~GameServicesTest() override {
        GameCenterAPIMobile::resetForTesting();
        UIContainer::resetForTesting();
    }

    static rt::ScriptedGameServices::Options options() {
        // The extension signs with the private key here; the first test verifies the token with
        // `test_verif_public.pem`, so the two fixtures have to stay a pair.
        rt::ScriptedGameServices::Options options;
        options.signingKeyPem = devserverFixture("test_verif_private.pem");
        return options;
    }
    // The service in the facade, its sign-in changes counted, the extension set up.
    template <class Service> std::shared_ptr<Service> attach(std::shared_ptr<Service> service) {
        // The counter is connected before the flush, so a change raised while the loop runs is
        // counted too. The flush runs what is already due but does not wait out a set-up delay
        // such as the 500 ms used further down.
        external.setGamecenter(service);
        service->signalLoginChanged.add([this] { ++changes; });
        loop.flush();
        return service;
    }
    // A service of this game's kind on the double.
    std::shared_ptr<GameCenterAPIPlayStore> build(GameCenterAPIPlayStore::Ids leaderboards = {},
                                                  GameCenterAPIPlayStore::Ids achievements = {}) {
        // The `extension` member is read at the time of the call, so a test that wants another
        // double has to replace it before build().
        return attach(std::make_shared<GameCenterAPIPlayStore>(leaderboards, achievements, extension));
    }
    // A record without the flag counts as not rejected.
    bool rejectedFlag() { return stored(RECORD).value("loginRejected", false); }
    // Presses the alert's button of that text and lets the hide play out.
    void press(Alert& alert, const std::string& text) {
        // A text that matches no button clicks nothing and reports nothing, so the caller has to
        // check the effect. The 2000 ms that follow also count towards sign-ins and timers still
        // pending.
        for (const auto& button : alert.buttons) {
            if (button->text() == text) {
                rt::classic::MouseEvent click(rt::classic::MouseEvent::CLICK, 0, 0);
                button->dispatchEvent(click);
            }
        }
        loop.advance(2000);
    }

    std::shared_ptr<rt::ScriptedGameServices> extension = std::make_shared<rt::ScriptedGameServices>(options());
    int changes = 0;
};

TEST_F(GameServicesTest, AFailedSignInIsRememberedAndOnlyAForcedLoginSignsInAgain) {
    auto service = build();
    ASSERT_TRUE(service->isAvailable());
    EXPECT_EQ(service->idName, "playstoreId");

    // The script holds success, error message and delay in ms: this sign-in fails with "network
    // down" as soon as the loop runs.
    extension->scriptSignIn({false, "network down", 0});
    auto failed = watch(service->login(false));
    loop.flush();
    ASSERT_TRUE(failed->reason);
    EXPECT_EQ(failed->reason->message(), "network down");
    EXPECT_EQ(errorLines({"signIn: onLoginError: network down"}).size(), 1u);
    EXPECT_EQ(errorLines({"login: failed"}).size(), 1u);
    EXPECT_TRUE(rejectedFlag());
    EXPECT_EQ(changes, 1);

    // The stored flag now turns an unforced login away before the extension is asked: the `signIn`
    // count stays at 1 and no further login change is raised.
    auto automatic = watch(service->login(false));
    loop.flush();
    ASSERT_TRUE(automatic->reason);
    EXPECT_EQ(automatic->reason->message(), Err::GAMECENTER_REJECTED);
    EXPECT_EQ(extension->count("signIn"), 1u) << "no second sign-in without the player";
    EXPECT_EQ(changes, 1);

    // A forced login passes over the flag, and its success clears it. That makes the second
    // `signIn` and the second change.
    extension->scriptSignIn({true, "", 0});
    auto forced = watch(service->login(true));
    loop.flush();
    ASSERT_TRUE(forced->value);
    EXPECT_EQ(forced->value->toString(), "playstoreId=player-1 username=Player One");
    EXPECT_FALSE(rejectedFlag());
    EXPECT_EQ(changes, 2);
    ASSERT_TRUE(service->player);
    EXPECT_TRUE(service->isConnected());

    // The player carries the proof the stand-in server checks, and no line of the log holds it.
    const std::string token = forced->value->verificationToken;
    // The proof covers the store prefix together with the player id, so the token that verifies
    // for `player-1` has to fail for `player-2`.
    const devserver::SignatureVerifier verifier(devserverFixture("test_verif_public.pem"));
    EXPECT_TRUE(verifier.verify("playstore:player-1", token));
    EXPECT_FALSE(verifier.verify("playstore:player-2", token));
    EXPECT_FALSE(logHolds(token));

    // Signed in: the known player, nothing asked of the extension.
    auto again = watch(service->login(false));
    loop.flush();
    EXPECT_EQ(again->value->gameCenterId, "player-1");
    // Still the failed sign-in and the forced one; the login just made was answered from the known
    // player.
    EXPECT_EQ(extension->count("signIn"), 2u);
}

TEST_F(GameServicesTest, ThirtySecondsOfSilenceOfferAnAbortAlertThatTheOutcomeTakesAway) {
    auto service = build();
    // The answer comes 1000 ms after the 30-second limit, which leaves a window in which the alert
    // is up.
    extension->scriptSignIn({true, "", 31000});
    auto login = watch(service->login(true));
    // Stopping 1 ms short pins the limit from below; the next single millisecond has to bring the
    // alert.
    loop.advance(GameCenterAPIMobile::SIGN_IN_ALERT_MS - 1);
    EXPECT_TRUE(dialogs->shown.empty());
    loop.advance(1);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    const auto& alert = dialogs->shown[0];
    EXPECT_EQ(alert.kind, "alert");
    EXPECT_EQ(alert.text, "Sign-in is abnormally long.");
    EXPECT_EQ(alert.labels, (std::vector<std::string>{"Sign-in", "Abort"}));
    EXPECT_EQ(alert.width, 400);
    EXPECT_EQ(alert.height, 200);
    EXPECT_FALSE(alert.dismissed);

    // This reaches 31000 ms, when the sign-in succeeds. The outcome dismisses the alert without a
    // press, and the login still resolves.
    loop.advance(1000);
    EXPECT_TRUE(dialogs->shown[0].dismissed);
    ASSERT_TRUE(login->value);
    EXPECT_EQ(login->value->gameCenterId, "player-1");
    EXPECT_EQ(dialogs->shown.size(), 1u);
}

TEST_F(GameServicesTest, OnTheStageTheAlertLeavesWithTheOutcomeAndAbortCancelsForGood) {
    rt::classic::Stage stage(800, 1200);
    // Replaces the recording dialogs with ones that put real Alert objects on the stage, so their
    // buttons can be pressed.
    external.device()->setDialogs(std::make_shared<StageDialogs>(stage));
    auto service = build();

    // A slow player load after a quick sign-in also brings the alert up.
    extension->scriptSignIn({true, "", 0});
    // The sign-in answers at once and the player arrives at 30500 ms. The alert at 30000 ms shows
    // that the limit also covers the load, and 500 ms later the outcome has already emptied the
    // stage.
    extension->scriptPlayerLoad({true, "", 30500});
    auto slow = watch(service->login(true));
    loop.advance(GameCenterAPIMobile::SIGN_IN_ALERT_MS);
    ASSERT_EQ(stage.numChildren(), 1u);
    loop.advance(500);
    EXPECT_EQ(stage.numChildren(), 0u);
    EXPECT_TRUE(slow->value);

    // Abort: cancelled with the flag stored, and the sign-in that finishes later changes nothing.
    extension->scriptSignIn({true, "", 40000});
    // Forced, so the service signs in again although the slow login has just succeeded.
    auto aborted = watch(service->login(true));
    loop.advance(GameCenterAPIMobile::SIGN_IN_ALERT_MS);
    ASSERT_EQ(stage.numChildren(), 1u);
    auto alert = std::dynamic_pointer_cast<Alert>(stage.getChildAt(0));
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title.html(), "Sign-in");
    EXPECT_EQ(alert->text.html(), "Sign-in is abnormally long.");
    // The press comes at 30000 ms of this login and its hide runs to 32000 ms, still ahead of the
    // answer due at 40000 ms.
    press(*alert, "Abort");
    EXPECT_EQ(stage.numChildren(), 0u);
    ASSERT_TRUE(aborted->reason);
    EXPECT_EQ(aborted->reason->message(), Err::CANCELLED);
    EXPECT_EQ(errorLines({"signIn: onLoginAbort"}).size(), 1u);
    EXPECT_TRUE(rejectedFlag());
    EXPECT_FALSE(service->player);

    // Moves from 32000 to 52000 ms, past the late answer. The promise must not settle a second
    // time, and the one `loadPlayer` belongs to the slow login above.
    loop.advance(20000);
    EXPECT_EQ(aborted->calls, 1);
    EXPECT_EQ(extension->count("loadPlayer"), 1u) << "the late sign-in is not followed up";
    EXPECT_FALSE(service->player);
    EXPECT_EQ(extension->listenerCount(), 0u);
}

TEST_F(GameServicesTest, LogoutStoresTheFlagBeforeTheExtensionSignsOut) {
    auto service = build();
    extension->scriptSignIn({true, "", 0});
    watch(service->login(true));
    loop.flush();
    ASSERT_TRUE(service->player);
    // The login has already raised changes, so the logout is measured against this count.
    const int before = changes;

    auto logout = watch(service->logout());
    // Read through a new LocalData on the same store before the loop runs: the flag has to be
    // written inside logout() itself, not when the extension answers. The promise, by contrast, is
    // still open at this point.
    EXPECT_TRUE(LocalData(RECORD, store).data().value("loginRejected", false));
    EXPECT_EQ(extension->count("signOut"), 1u);
    EXPECT_FALSE(logout->settled());
    EXPECT_FALSE(service->player);
    EXPECT_EQ(changes, before + 1);
    loop.flush();
    EXPECT_EQ(logout->value, true);
    EXPECT_TRUE(logHolds("signOut: ok"));
}

TEST_F(GameServicesTest, UnlocksAndSubmitsWaitForThePreviousOneAndNeedAStoreId) {
    // Every name is its own id here, so the calls reach the extension.
    auto mobile = attach(std::make_shared<GameCenterAPIMobile>(std::string("playstore"), extension));
    extension->setSignedIn(true);
    // The first submit takes 1000 ms and the second fails at once. At 999 ms the second has not
    // been sent; at 1000 ms the first resolves, and the second goes out and is rejected in the
    // same step.
    extension->scriptSubmit({true, "", 1000});
    extension->scriptSubmit({false, "quota exceeded", 0});
    auto first = watch(mobile->submitScore("best", 10));
    auto second = watch(mobile->submitScore("weekly", 20));
    loop.advance(999);
    EXPECT_EQ(extension->count("submitScore best 10"), 1u);
    EXPECT_EQ(extension->count("submitScore weekly 20"), 0u);
    loop.advance(1);
    EXPECT_EQ(first->value, "best");
    EXPECT_EQ(extension->count("submitScore weekly 20"), 1u);
    ASSERT_TRUE(second->reason);
    EXPECT_EQ(second->reason->message(), "quota exceeded");
    // The first service lets go of the shared double before another is built on it, and the reset
    // makes that one start as the first of the process.
    mobile->dispose();
    GameCenterAPIMobile::resetForTesting();

    // No leaderboard has a store id here and one achievement has, so both the known and the
    // unknown name can be tried.
    auto service = build(GameCenterAPIPlayStore::Ids{}, GameCenterAPIPlayStore::Ids{{"firstWin", "CgkI-store-1"}});
    extension->setSignedIn(true);
    // The call is kept as a function so that it is made inside the loop below, one row at a time,
    // and not while the table is built.
    struct Case {
        const char* what;
        std::function<Promise<std::string>()> call;
        std::string_view expected; // a rejection code, or "=" + the resolved name
    };
    const Case signedIn[] = {
        {"submit", [&] { return service->submitScore("best", 10); }, Err::GAMECENTER_LEADERBOARD_UNKNOWN},
        {"leaderboard",
         [&] { return service->showLeaderboard("best").then([](bool) { return std::string("shown"); }); },
         Err::GAMECENTER_LEADERBOARD_UNKNOWN},
        {"achievements", [&] { return service->showAchievements().then([](bool) { return std::string("shown"); }); },
         "=shown"},
        {"known unlock", [&] { return service->unlockAchievement("firstWin"); }, "=firstWin"},
        {"unknown unlock", [&] { return service->unlockAchievement("secret"); }, Err::GAMECENTER_ACHIEVEMENT_UNKNOWN},
    };
    for (const auto& c : signedIn) {
        SCOPED_TRACE(c.what);
        auto outcome = watch(c.call());
        loop.flush();
        ASSERT_TRUE(outcome->settled());
        // A rejected call has no value and compares as a bare "=", so it shows up as a mismatch
        // with, say, "=firstWin" instead of reading an empty optional.
        if (c.expected.front() == '=')
            EXPECT_EQ("=" + outcome->value.value_or(""), c.expected);
        else
            EXPECT_EQ(outcome->reason->message(), c.expected);
    }
    // The extension receives the store id, while the promise above resolved with the game's own
    // name `firstWin`.
    EXPECT_EQ(extension->count("unlockAchievement CgkI-store-1"), 1u);
    EXPECT_EQ(extension->count("showAchievements"), 1u);
    EXPECT_EQ(errorLines({"doSubmitScore: id missing"}).size(), 1u);
    EXPECT_EQ(errorLines({"displayLeaderboard: id missing"}).size(), 1u);
    EXPECT_EQ(errorLines({"doUnlockAchievement: id missing"}).size(), 1u);

    extension->setAchievementsSupported(false);
    auto unsupported = watch(service->unlockAchievement("firstWin"));
    extension->setSignedIn(false);
    // "best" still has no store id, yet the code is now NOTCONNECTED and not LEADERBOARD_UNKNOWN
    // as in the table: a missing connection outranks a missing id.
    auto signedOut = watch(service->submitScore("best", 10));
    auto screen = watch(service->showAchievements());
    loop.flush();
    EXPECT_EQ(unsupported->reason->message(), Err::GAMECENTER_NOTCONNECTED);
    EXPECT_EQ(signedOut->reason->message(), Err::GAMECENTER_NOTCONNECTED);
    EXPECT_EQ(screen->reason->message(), Err::GAMECENTER_NOTCONNECTED);
}

TEST_F(GameServicesTest, OnADeviceWithoutGameServicesLoginIsNotSupportedAndLogoutResolves) {
    // Built without an extension, which stands for a device that has no game services.
    auto service = std::make_shared<GameCenterAPIPlayStore>();
    external.setGamecenter(service);
    service->signalLoginChanged.add([this] { ++changes; });
    EXPECT_FALSE(service->isAvailable());
    EXPECT_FALSE(service->isConnected());
    EXPECT_TRUE(logHolds("GameCenterAPIPlaystore not supported on this platform"));

    auto login = watch(service->login(true));
    auto logout = watch(service->logout());
    loop.flush();
    EXPECT_EQ(login->reason->message(), Err::GAMECENTER_NOTSUPPORTED);
    EXPECT_EQ(logout->value, true);
    EXPECT_TRUE(rejectedFlag());
    // The refused login and the logout together raise a single change.
    EXPECT_EQ(changes, 1);

    // The facade's own default refuses everything.
    GameCenterAPI base;
    EXPECT_FALSE(base.isAvailable());
    // The logout's result is mapped to a player so that both outcomes have one type and fit the
    // same list; the mapping does not run, since the promise is rejected.
    auto refused = {watch(base.login()), watch(base.logout().then([](bool) { return GameCenterPlayer("", "", ""); }))};
    loop.flush();
    for (const auto& outcome : refused)
        EXPECT_EQ(outcome->reason->message(), Err::GAMECENTER_NOTSUPPORTED);
}

TEST_F(GameServicesTest, TheFirstServiceOfTheProcessSetsTheExtensionUpAndTheFirstLoginWaitsForIt) {
    auto slow = rt::ScriptedGameServices::Options(options());
    slow.initialiseMs = 500;
    // Has to come before build(), which hands the current double to the service.
    extension = std::make_shared<rt::ScriptedGameServices>(slow);
    auto first = build();
    extension->scriptSignIn({true, "", 0});
    auto login = watch(first->login(true));
    // The login is made at once but the set-up takes 500 ms: at 499 ms no sign-in has been sent,
    // and 1 ms later it is sent and answered.
    loop.advance(499);
    EXPECT_EQ(extension->count("signIn"), 0u);
    loop.advance(1);
    EXPECT_TRUE(login->value);
    EXPECT_EQ(extension->count("initialize store"), 1u);

    // A reboot: no second set-up, and the new service does not wait.
    first->dispose();
    auto second = build();
    extension->scriptSignIn({true, "", 0});
    auto next = watch(second->login(true));
    // A flush does not move the clock by the 500 ms a new set-up would need, so a resolved login
    // shows that none was awaited.
    loop.flush();
    EXPECT_TRUE(next->value);
    EXPECT_EQ(extension->count("initialize store"), 1u);
}

TEST_F(GameServicesTest, AfterDisposeTheExtensionsEventsReachOnlyTheNewService) {
    auto old = build();
    auto pending = watch(old->login(true)); // the sign-in never answers
    loop.flush();
    EXPECT_GT(extension->listenerCount(), 0u);
    old->dispose();
    EXPECT_EQ(extension->listenerCount(), 0u);

    auto fresh = build();
    extension->scriptSignIn({true, "", 0});
    auto login = watch(fresh->login(true));
    // The old login began no later on this clock than the new one, so its alert would be due by
    // now if dispose() had left the timer running.
    loop.advance(GameCenterAPIMobile::SIGN_IN_ALERT_MS + 1);
    EXPECT_TRUE(login->value);
    // dispose() neither resolves nor rejects a login under way; code waiting on it hears nothing
    // more.
    EXPECT_FALSE(pending->settled());
    EXPECT_FALSE(old->player);
    EXPECT_TRUE(dialogs->shown.empty()) << "the old sign-in's alert never comes";
}

} // namespace
