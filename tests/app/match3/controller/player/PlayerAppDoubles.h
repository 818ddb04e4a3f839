// The app of the player's tests: a CMain on the shell's game fixture whose lives notification,
// lives dialog and shop are doubles that note what they were asked.
#pragma once

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/NullCPush.h"
#include "match3/controller/app/seams/NullVCPlayer.h"
#include "match3/controller/player/CMember.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/controller/player/CPremiumLedger.h"
#include "match3/model/player/Player.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "shell/support/ShellDoubles.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace player_testing {

// What the doubles saw, shared by every app a test makes.
struct Seen {
    int livesPlanned = 0;
    int shopOpened = 0;
    int livesDialogs = 0;
    std::shared_ptr<std::vector<std::string>> analytics = std::make_shared<std::vector<std::string>>();
    // Run while the lives dialog is open; the dialog closes when closeLives is resolved.
    std::function<void()> inLivesDialog;
    orvane::Deferred<void> closeLives;
};

class RecordingPush : public match3::NullCPush {
public:
    RecordingPush(orvane::MiniGame* game, Seen& seen) : NullCPush(game), seen_(seen) {}
    void lives() override { ++seen_.livesPlanned; }

private:
    Seen& seen_;
};

class FakeShop : public match3::CPremiumLedger {
public:
    FakeShop(orvane::MiniGame* game, Seen& seen) : CPremiumLedger(game), seen_(seen) {}
    orvane::Promise<void> showPayments() override {
        ++seen_.shopOpened;
        return orvane::Promise<void>::resolvedWith();
    }

private:
    Seen& seen_;
};

class FakeLivesDialog : public match3::NullVCPlayer {
public:
    FakeLivesDialog(match3::CMain* cmain, Seen& seen) : NullVCPlayer(cmain), seen_(seen) {}
    orvane::Promise<void> showLives() override {
        ++seen_.livesDialogs;
        seen_.closeLives = orvane::Deferred<void>();
        if (seen_.inLivesDialog)
            seen_.inLivesDialog();
        return seen_.closeLives.promise();
    }

private:
    Seen& seen_;
};

inline match3::CMainFactories factories(Seen& seen) {
    match3::CMainFactories made;
    made.push = [&seen](match3::CMain& app) { return std::make_shared<RecordingPush>(&app, seen); };
    made.payments = [&seen](match3::CMain& app) { return std::make_shared<FakeShop>(&app, seen); };
    made.vcPlayer = [&seen](match3::CMain& app) { return std::make_shared<FakeLivesDialog>(&app, seen); };
    return made;
}

// An app as the entry makes one, on that facade, with the doubles above; analytics recorded.
inline std::shared_ptr<match3::CMain> makeApp(const std::shared_ptr<rt::classic::DisplayObjectContainer>& sprite,
                                              const std::shared_ptr<orvane::ExternalAPI>& facade, Seen& seen) {
    facade->setAnalytics(std::make_shared<shell_testing::RecordingAnalytics>(seen.analytics));
    return orvane::MiniGame::create<match3::CMain>(sprite, facade, 1.2, "15:3", factories(seen));
}

} // namespace player_testing
