// Stand-ins of the app's later objects for its tests: a story that loads the first chapter and its
// zone through the app's content store, a track view and a story player that note what they are
// asked, and episodes, track, tutorial and main screen that note their calls. Every note goes to
// one shared journal, in order.
#pragma once

#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/app/seams/ICEpisodes.h"
#include "match3/controller/app/seams/ICStory.h"
#include "match3/controller/app/seams/ICTrack.h"
#include "match3/controller/app/seams/ICTutorialScripts.h"
#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/app/seams/IVCStory.h"
#include "match3/controller/app/seams/IVCTrack.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {
class CMain;
class StoryChapter;
} // namespace match3

namespace app_testing {

using Journal = std::vector<std::string>;

// "story" on setStoryData; "chapter ID" and "zone ID" once each document is in.
class FakeStory : public match3::ICStory {
public:
    FakeStory(match3::CMain& app, std::shared_ptr<Journal> journal) : app(&app), journal(std::move(journal)) {}

    void setStoryData(const orvane::Value& story) override;
    orvane::Promise<void> loadCurrentChapter() override;
    void skipToCurrentProgress() override { journal->push_back("skipToCurrentProgress"); }
    std::shared_ptr<match3::StoryChapter> getCurrentChapter() const override { return chapter; }

    match3::CMain* app;
    std::shared_ptr<Journal> journal;
    orvane::Value story;
    orvane::Value chapterData;
    orvane::Value zoneData;
    std::shared_ptr<match3::StoryChapter> chapter;
};

// "track assets" on setAssetData; "goToZone ID DURATION"; "touchable true|false".
class FakeTrackView : public match3::IVCTrack {
public:
    explicit FakeTrackView(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}

    void setAssetData(const orvane::Value& assets) override;
    orvane::Promise<void> goToZone(const std::string& zoneId, double duration) override;
    orvane::Promise<void> loadTrackState(const orvane::Value& state) override;
    void setTouchable(bool touchable) override;

    std::shared_ptr<Journal> journal;
    orvane::Value assets;
    // Given a loader, each state's "file" goes through it; else the states are only noted.
    std::function<orvane::Promise<void>(const std::string& file)> loadFile;
};

class FakeStoryView : public match3::IVCStory {
public:
    explicit FakeStoryView(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    orvane::Promise<void> playOn() override;
    std::shared_ptr<Journal> journal;
};

// "episodes" on setConfigData, "setupCurrentProgress".
class FakeEpisodes : public match3::ICEpisodes {
public:
    explicit FakeEpisodes(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    void setConfigData(const orvane::Value& config) override;
    void setupCurrentProgress() override { journal->push_back("setupCurrentProgress"); }
    std::shared_ptr<Journal> journal;
    orvane::Value config;
};

// "zones" on setZonesData.
class FakeTrack : public match3::ICTrack {
public:
    explicit FakeTrack(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    void setZonesData(const orvane::Value& zones) override;
    std::shared_ptr<Journal> journal;
    orvane::Value zones;
};

// "checkTask".
class FakeTutorial : public match3::ICTutorialScripts {
public:
    explicit FakeTutorial(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    orvane::Promise<void> levelCheck(match3::CGameRun&) override {
        return orvane::Promise<void>::rejectedWith("notFound");
    }
    orvane::Promise<bool> boostersCheckIn(match3::CGameRun&) override {
        return orvane::Promise<bool>::resolvedWith(true);
    }
    orvane::Promise<bool> checkTask() override {
        journal->push_back("checkTask");
        return orvane::Promise<bool>::resolvedWith(true);
    }
    std::shared_ptr<Journal> journal;
};

// "vcmain init", "showTrack".
class FakeMainScreen : public match3::IVCMainScreen {
public:
    explicit FakeMainScreen(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    orvane::Promise<void> hideGame() override { return orvane::Promise<void>::resolvedWith(); }
    void init() override { journal->push_back("vcmain init"); }
    void showTrack() override { journal->push_back("showTrack"); }
    std::shared_ptr<Journal> journal;
};

// A factory table whose every maker notes the object's name in built, then makes the app's own
// object, a null one, or the fake above.
match3::CMainFactories countingFactories(std::shared_ptr<Journal> built, std::shared_ptr<Journal> journal);

// The order in which the app makes its objects.
const std::vector<std::string>& buildOrder();

} // namespace app_testing
