// The boosters' fixture: an app logged in to the stand-in (which checks store purchases with the
// test key) on a started headless display of 1080 × 1920, with the edition's asset registry over
// the repository's asset pack (its main atlas loaded), a HUD double whose parts sit at known places,
// a shop that only notes it was opened, and the analytics pages recorded. Taps and frames run on
// the manual clock.
#pragma once

#include "app/support/CountingShop.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVUI.h"
#include "match3/controller/app/seams/NullVCMainScreen.h"
#include "match3/controller/player/CPremiumLedger.h"
#include "orvane/multiplatform/analytics/AnalyticsService.h"
#include "orvane/scene/containers/Container.h"
#include "shell/support/ServerShellTest.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace match3 {
class Booster;
struct CMainFactories;
class CPlayerBoosters;
class Match3Theme;
class VCPlayerBoosters;
} // namespace match3
namespace orvane {
class MiniGameUI;
}

namespace booster_testing {

// What the doubles saw, shared by every app a test makes.
struct Seen {
    int shopOpened = 0;
    int premiumFront = 0;
    int premiumBack = 0;
    std::vector<std::string> pages;
};

class RecordingPages : public orvane::AnalyticsService {
public:
    explicit RecordingPages(Seen& seen) : seen_(seen) {}
    void trackPage(const std::string& page) override { seen_.pages.push_back(page); }

private:
    Seen& seen_;
};

// A HUD 1080 × 400 at y 1400 of the controls layer: its centre is (540, 1600); the coin icon's
// origin is (900, 1450), the play button's (540, 1700).
class FakeHud : public match3::IVUI {
public:
    explicit FakeHud(Seen& seen);

    std::shared_ptr<orvane::Container> view() override { return view_; }
    std::shared_ptr<rt::DisplayObject> premiumIcon() override { return icon_; }
    std::shared_ptr<rt::DisplayObject> playButton() override { return play_; }
    void showPremiumFront() override { ++seen_.premiumFront; }
    void showPremiumBack() override { ++seen_.premiumBack; }

private:
    Seen& seen_;
    std::shared_ptr<orvane::Container> view_;
    std::shared_ptr<rt::DisplayObject> icon_;
    std::shared_ptr<rt::DisplayObject> play_;
};

class HudMainScreen : public match3::NullVCMainScreen {
public:
    match3::IVUI* vui() override { return hud.get(); }
    std::shared_ptr<FakeHud> hud;
};

class BoosterAppTest : public shell_testing::ServerShellTest {
protected:
    static constexpr double kFrameMs = 1000.0 / 60;

    BoosterAppTest();
    ~BoosterAppTest() override;

    // A new app (the last one disposed) that reads its local copy and logs in, then draws: the
    // display started, the theme set up, the main atlas loaded and the HUD on the controls layer.
    void logIn();
    // Saves now and waits for the reply, which must succeed.
    void save();
    std::string id();
    // The store's signed record of one purchase of the product, verified by the stand-in.
    void buyCoins(const std::string& product);

    match3::CPlayerBoosters& cboosters();
    match3::VCPlayerBoosters& vcboosters();
    match3::Match3Theme& theme();
    orvane::MiniGameUI& ui();
    std::shared_ptr<match3::Booster> booster(const std::string& type);
    // The dialog on top of the dialog layer; none when no dialog shows.
    std::shared_ptr<rt::DisplayObject> topDialog();
    // The display root's children that are images (fly particles and credited icons).
    std::size_t imagesOnRoot();

    // A tap at the centre of the object, in stage coordinates; taps at once for several objects
    // queue all their touches before the frame that handles them.
    void tap(const rt::DisplayObject& object);
    void tapTogether(const rt::DisplayObject& object, int times);
    void advance(double ms) { loop.advance(ms); }

    Seen seen;
    // Run on the factory table after the fixture's entries, before the app is made.
    std::function<void(match3::CMainFactories&)> adjustFactories;
    std::shared_ptr<match3::CMain> app;
    HudMainScreen* mainScreen = nullptr;
};

} // namespace booster_testing
