/*
 * Boots the app to its main screen with thin story doubles in place of the real story views. The
 * constructor replaces the objectives maker in a shared table and sets a hook that fills the
 * factory table when an app is made. `start` then logs in, loads the episodes and shows the track,
 * in that order because each step uses the result of the one before. The doubles write what they
 * are asked into the fixture's one `Story`, which they hold by reference, so the app has to be
 * gone before the fixture's members are.
 */
#include "app/support/MainScreenAppTest.h"

#include "common/PromiseOutcome.h"
#include "common/SourceRoot.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/app/CUI.h"
#include "match3/controller/datastore/CDataStore.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/levels/CEpisodes.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/EpisodeSet.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/Player.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/view/ui/VUI.h"
#include "match3/viewcontroller/VCMain.h"
#include "match3/viewcontroller/levels/VCLevels.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/scene/controls/Button.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DelayedCall.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenVars.h"
#include "shell/support/ShellDoubles.h"

#include <fstream>
#include <stdexcept>

namespace main_testing {

namespace {

// The store's rating prompt, counted.
class RatingUI : public match3::CUI {
public:
    RatingUI(match3::CMain* cmain, Story& story) : CUI(cmain), story_(story) {}
    // The promise is already resolved with true, so the caller goes on without a store prompt.
    orvane::Promise<orvane::Value> showRating(bool) override {
        ++story_.ratings;
        return orvane::Promise<orvane::Value>::resolvedWith(true);
    }

private:
    Story& story_;
};

} // namespace

NotedObjectives::NotedObjectives(const std::string& id) : id(id) {
    addChild(std::make_shared<rt::Quad>(100, 200, 0xBBBBBB));
    resize(100, 200);
}

// The child count is checked because a width can be set while there is no band yet; the
// constructor adds the band before its `resize` for the same reason.
void NotedObjectives::setW(double value) {
    orvane::Container::setW(value);
    if (numChildren() > 0)
        orvane::Container::setWidth(*getChildAt(0), value);
}

// `shared_from_this` needs the overlay to be owned by a shared pointer, as the factory's
// `make_shared` gives it.
std::shared_ptr<rt::Animatable> FakeDialogue::show() {
    story_.calls.push_back("dialogue show");
    setVisible(true);
    return rt::Loop::current().juggler().to(shared_from_this(), 0.5, rt::TweenVars{{"alpha", 1}});
}

// Only the alpha goes down; the visible flag stays as `show` set it.
std::shared_ptr<rt::Animatable> FakeDialogue::hide() {
    story_.calls.push_back("dialogue hide");
    return rt::Loop::current().juggler().to(shared_from_this(), 0.2, rt::TweenVars{{"alpha", 0}});
}

// The hold is part of the tween's length: a wait of 2 gives 2.5. The position is ignored.
std::shared_ptr<rt::Animatable> FakeCharacter::playScreen(double wait, double) {
    ++story_.entrances;
    return rt::Loop::current().juggler().to(shared_from_this(), 0.5 + wait, rt::TweenVars{{"alpha", 1}});
}

orvane::Promise<void> OneTaskList::showTaskList() {
    auto* host = dynamic_cast<orvane::MiniGameUI*>(app_->ui.get());
    const auto theme = match3::Match3Theme::of(*app_);
    dialog = theme->createDialog<OneTaskDialog>();
    dialog->isModal = true;
    dialog->task = theme->createButtonMain("Task 1");
    match3::CMain* app = app_;
    // The dialog owns the button and the button owns its click, so a shared pointer captured here
    // would form a cycle that keeps the dialog alive.
    std::weak_ptr<OneTaskDialog> weak = dialog;
    dialog->task->click = [this, app, host, weak] {
        if (const auto shown = weak.lock())
            host->hideDialog(shown, true).done();
        // The current episode is read at the click, not when the list opens, so the task plays the
        // level that is current by then. `outcome` changes only when `showLevel` settles.
        const auto episode = app->player->getCurrentEpisode("default");
        auto& levels = dynamic_cast<match3::VCLevels&>(*app->vclevels);
        levels.showLevel(episode ? episode->current : nullptr)
            .then([this](const std::shared_ptr<match3::LevelNext>&) { outcome = "played"; },
                  [this](const orvane::Reason& refused) { outcome = refused.toString(); });
    };
    // Added before the auto-size so that the dialog's size can take the button into account.
    dialog->addButton(dialog->task);
    theme->dialogAutoSize(*dialog);
    return host->showDialog(dialog, true).then([](const std::shared_ptr<orvane::VMiniGameDialog>&) {});
}

// `saved_` copies the table before the body changes it, since `viewMakers` hands out a reference
// to the shared one.
MainScreenAppTest::MainScreenAppTest() : saved_(match3::Match3Theme::viewMakers()) {
    auto& makers = match3::Match3Theme::viewMakers();
    makers.objectivesView = [this](match3::Match3Theme&, match3::CGameRun& crun, const std::string& mode, bool) {
        // A view asked for in another mode stops the test here instead of being noted as a
        // dialog's.
        if (mode != "dialog")
            throw std::logic_error("objectives asked in mode " + mode);
        const std::string id = crun.game && crun.game->level ? crun.game->level->id : "?";
        story.objectives.push_back(id);
        return std::make_shared<NotedObjectives>(id);
    };
    adjustFactories = [this](match3::CMainFactories& f) {
        // Cleared so that the app gets the `VCMain` that `vcmain()` casts to, not a double of the
        // main screen.
        f.vcMain = nullptr;
        f.ui = [this](match3::CMain& made) { return std::make_shared<RatingUI>(&made, story); };
        f.vTrack = [this](match3::CMain&) { return std::make_shared<FakeTrackView>(story); };
        f.vDialogue = [this](match3::CMain&) { return std::make_shared<FakeDialogue>(story); };
        f.vcStory = [this](match3::CMain&) { return std::make_shared<FakeStoryViews>(story); };
        f.vcTasks = [this](match3::CMain& made) {
            auto list = std::make_shared<OneTaskList>(made, story);
            // A plain pointer for the tests to look through; the list belongs to the app, so
            // `tasks` is valid only while that app lives.
            tasks = list.get();
            return list;
        };
    };
}

// `app` is a member of the base class and would outlive `story` if left to the default order, so
// it is released here, before the doubles lose what they refer to and before the makers are put
// back.
MainScreenAppTest::~MainScreenAppTest() {
    if (app)
        app->dispose();
    app.reset();
    match3::Match3Theme::viewMakers() = saved_;
}

void MainScreenAppTest::start() {
    logIn();
    device->insets = safeArea;
    // The packaged configuration's rating entry.
    {
        std::ifstream in(testsupport::sourceRoot() / "content/config/config.json");
        app->config["rating"] = orvane::Value::parse(in).at("rating");
    }
    app->cdatastore->init(restUrl());
    auto loaded = settle(app->cdatastore->loadStart());
    // A failed assertion returns from `start` only, so the main screen is then never built. The
    // message reads "pending" when the promise gave neither a value nor a reason.
    ASSERT_TRUE(loaded->value) << (loaded->reason ? loaded->reason->toString() : "pending");
    app->cepisodes->setupCurrentProgress();
    app->vcmain().init();
    app->vcmain().showTrack();
    loop.flush();
}

match3::VCMain& MainScreenAppTest::vcmain() {
    return dynamic_cast<match3::VCMain&>(app->vcmain());
}

// Valid only once `start` has built the main screen, as the pointer is dereferenced unchecked.
match3::VUI& MainScreenAppTest::hud() {
    return *vcmain().vui_;
}

match3::VCLevels& MainScreenAppTest::vclevels() {
    return dynamic_cast<match3::VCLevels&>(*app->vclevels);
}

// Throws rather than returning null, so a wrong id shows up at the lookup.
std::shared_ptr<match3::Level> MainScreenAppTest::level(const std::string& id) {
    auto found = dynamic_cast<match3::CEpisodes&>(*app->cepisodes).episodeSet->getLevel(id);
    if (!found)
        throw std::logic_error("no level " + id);
    return found;
}

// Index 1 reads element 0. Index 0 wraps round to the largest unsigned value, which `at` answers
// with an exception.
std::shared_ptr<match3::Level> MainScreenAppTest::levelAt(unsigned index) {
    const auto& set = *dynamic_cast<match3::CEpisodes&>(*app->cepisodes).episodeSet;
    const auto& levels = set.episodes.at(0)->levels;
    return levels.at(index - 1);
}

std::string MainScreenAppTest::text(const std::string& key) {
    return app->lang.t(key);
}

} // namespace main_testing
