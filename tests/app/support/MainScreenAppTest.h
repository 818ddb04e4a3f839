// The main screen's fixture: the boosters' app with the real main screen, lives dialog and level
// view-controller, over thin story views that note what they are asked (a track view, a dialogue
// overlay that fades, a character view whose entrance lasts its hold, and a one-task list whose
// task plays the default group's current level), an objectives view that notes its run, a rating
// prompt that only counts, and the content's episodes read from the stand-in.
#pragma once

#include "app/support/BoosterAppTest.h"
#include "match3/controller/app/seams/IVCStory.h"
#include "match3/controller/app/seams/IVCTasks.h"
#include "match3/controller/app/seams/IVMainViews.h"
#include "match3/view/theme/Match3ViewMakers.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/containers/Spacing.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {
class Level;
class VCLevels;
class VCMain;
class VUI;
} // namespace match3

namespace main_testing {

// What the thin story views saw.
struct Story {
    std::vector<std::string> calls;
    int characters = 0;
    int entrances = 0;
    int ratings = 0;
    // The level ids of the objectives views made, in order.
    std::vector<std::string> objectives;
};

// An objectives view of the run's level: a grey band 200 high across its width.
class NotedObjectives : public orvane::Container {
public:
    explicit NotedObjectives(const std::string& id);
    void setW(double value) override;
    const std::string id;
};

class FakeTrackView : public orvane::Container, public match3::IVTrackView {
public:
    explicit FakeTrackView(Story& story) : story_(story) {}
    void setupTrack(std::shared_ptr<match3::Player>, std::shared_ptr<match3::Track>) override {
        story_.calls.push_back("track setup");
    }

private:
    Story& story_;
};

class FakeDialogue : public orvane::Container, public match3::IVDialogue {
public:
    explicit FakeDialogue(Story& story) : story_(story) {}
    void setupPlayer(std::shared_ptr<match3::Player>) override { story_.calls.push_back("dialogue setup"); }
    std::shared_ptr<rt::Animatable> show() override;
    std::shared_ptr<rt::Animatable> hide() override;

private:
    Story& story_;
};

class FakeCharacter : public orvane::Container, public match3::IVCharacter {
public:
    FakeCharacter(Story& story, bool left) : left(left), story_(story) {}
    std::string character() const override { return character_; }
    void setupCharacter(const std::string& character, const std::string& expression) override {
        character_ = character;
        this->expression = expression;
    }
    void setSide(bool isLeft) override { left = isLeft; }
    // Lasts the hold.
    std::shared_ptr<rt::Animatable> playScreen(double wait, double position) override;
    std::shared_ptr<rt::Animatable> hideScreen() override { return nullptr; }

    bool left;
    std::string expression;

private:
    Story& story_;
    std::string character_;
};

class FakeStoryViews : public match3::IVCStory {
public:
    explicit FakeStoryViews(Story& story) : story_(story) {}
    orvane::Promise<void> playOn() override { return orvane::Promise<void>::resolvedWith(); }
    match3::SeamedView<match3::IVCharacter> createVCharacter(bool isLeft) override {
        ++story_.characters;
        return std::make_shared<FakeCharacter>(story_, isLeft);
    }

private:
    Story& story_;
};

// A dialog of one task; its button plays the default group's current level through the level
// view-controller and notes the outcome ("played", or the refusal).
class OneTaskDialog : public orvane::VMiniGameDialog {
public:
    std::shared_ptr<orvane::Button> task;
};

class OneTaskList : public match3::IVCTasks {
public:
    OneTaskList(match3::CMain& app, Story& story) : app_(&app), story_(story) {}
    orvane::Promise<void> showTaskList() override;
    std::shared_ptr<OneTaskDialog> dialog;
    // The outcome of the last Play.
    std::string outcome;

private:
    match3::CMain* app_;
    Story& story_;
};

class MainScreenAppTest : public booster_testing::BoosterAppTest {
protected:
    MainScreenAppTest();
    ~MainScreenAppTest() override;

    // Logs in, reads the episodes, builds the main screen and shows the track.
    void start();

    match3::VCMain& vcmain();
    match3::VUI& hud();
    match3::VCLevels& vclevels();
    std::shared_ptr<match3::Level> level(const std::string& id);
    // The level at that 1-based place of the first episode.
    std::shared_ptr<match3::Level> levelAt(unsigned index);
    // The dialog on top of the dialog layer as T; none otherwise.
    template <class T> std::shared_ptr<T> top() { return std::dynamic_pointer_cast<T>(topDialog()); }
    // Lets a dialog's show or hide play out.
    void playOut() { advance(1000); }
    std::string text(const std::string& key);

    // The device's safe area from start on.
    orvane::Spacing safeArea;
    Story story;
    OneTaskList* tasks = nullptr;

private:
    match3::Match3ViewMakers saved_;
};

} // namespace main_testing
