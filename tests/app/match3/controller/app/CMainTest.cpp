// The app object without a server: the story editor's hooks replace set-up and ready and follow the
// track's touchability around a story paragraph; the first theme is made through the factory table;
// the main screen's views are the explicit null ones without an entry.
#include "match3/controller/app/CMain.h"

#include "app/support/AppTest.h"
#include "match3/controller/app/seams/ICMainEditorModifier.h"
#include "match3/controller/app/seams/NullVDialogue.h"
#include "match3/controller/app/seams/NullVTrackView.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/levels/CEpisodes.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "shell/support/ShellTest.h"

#include <gmock/gmock.h>

namespace {

using app_testing::Journal;
using ::testing::ElementsAre;

// Writes to the same journal as the app and its fakes, so the editor's hooks and the app's own
// steps end up in one list whose order can be compared.
class RecordingModifier : public match3::ICMainEditorModifier {
public:
    explicit RecordingModifier(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
    orvane::Promise<void> setup() override {
        journal->push_back("editor setup");
        // Already resolved, so the app's set-up has nothing further to wait for and settles when
        // the loop is flushed.
        return orvane::Promise<void>::resolvedWith();
    }
    void ready() override { journal->push_back("editor ready"); }
    void beforeStory() override { journal->push_back("editor beforeStory"); }
    void afterStory() override { journal->push_back("editor afterStory"); }
    std::shared_ptr<Journal> journal;
};

// Opens the set-up step for direct calls, so a test can run it without booting, and takes over the
// constructors unchanged.
class OpenApp : public app_testing::TestApp {
public:
    using TestApp::setup;
    using TestApp::TestApp;
};

class CMainTest : public shell_testing::ShellTest {
protected:
    // Makes the app object only; set-up and ready do not run until a test calls them. The table is
    // moved into the app, so each call needs its own.
    std::shared_ptr<OpenApp> make(match3::CMainFactories factories) {
        return orvane::MiniGame::create<OpenApp>(sprite, makeFacade(), std::move(factories), journal);
    }
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<Journal> built = std::make_shared<Journal>();
};

} // namespace

TEST_F(CMainTest, TheEditorsHooksReplaceSetupAndReadyAndFollowTheStory) {
    auto app = make(app_testing::countingFactories(built, journal));
    app->editorModifier = std::make_shared<RecordingModifier>(journal);
    // Drops what making the app noted, which would otherwise stand ahead of the hooks in the exact
    // list below.
    journal->clear();
    // The loop is not flushed before ready() is called, so "editor setup" standing ahead of
    // "ready" shows that the hook runs inside the setup() call and not in a later turn of the
    // loop.
    auto set = testing_support::watch(app->setup());
    app->ready();
    app->beforeStory();
    app->afterStory();
    loop.flush();
    EXPECT_TRUE(set->value);
    // The list has no "setupCurrentProgress" or "playOn", the steps of a normal start, so the
    // hooks run instead of them and not in addition. The track stops taking touches before the
    // editor hears of the story, and takes them again before it hears of the end.
    EXPECT_THAT(*journal, ElementsAre("setup", "editor setup", "ready", "editor ready", "touchable false",
                                      "editor beforeStory", "touchable true", "editor afterStory"));
}

TEST_F(CMainTest, TheFirstThemeComesFromTheTableAndTheEmptyTableLeavesNullObjects) {
    int themes = 0;
    match3::CMainFactories factories;
    // The counter is captured by reference, which holds because it is declared before the app and
    // outlives it.
    factories.theme = [&themes](match3::CMain& app, const std::string& lang) {
        ++themes;
        return orvane::MiniGameTheme::create<orvane::MiniGameTheme>(&app, lang);
    };
    auto app = make(std::move(factories));
    // Checked before any set-up: the theme is made while the app object is being made, and once
    // only.
    EXPECT_EQ(themes, 1);
    EXPECT_EQ(app->theme().get(), app->themeM3.get());
    EXPECT_EQ(app->theme()->lang(), "en");
    // No entry: the app's own controllers, null ones for the rest, the shell's slots the same objects.
    ASSERT_TRUE(app->cdatastore && app->cassets && app->cstory && app->vctrack && app->vcshop);
    EXPECT_EQ(app->assets.get(), app->cassets.get());
    // The app's own tutorial is the shell's too.
    ASSERT_TRUE(app->tutorial);
    // The tutorial is reached through a different type here, so it is cast to the shell's base
    // before the addresses are compared.
    EXPECT_EQ(app->tutorial.get(), dynamic_cast<orvane::MiniGameController*>(&app->ctutorial()));
    // The app's own episodes set up on a configuration with a level.
    app->cepisodes->setConfigData({{"episodes", {{{"id", "1"}, {"levels", {"1"}}}}}});
    // The configuration is static and shared by all episode controllers, so the defaults are put
    // in before set-up reads it.
    match3::CEpisodes::config = match3::CEpisodes::defaultConfig();
    auto set = testing_support::watch(app->setup());
    loop.flush();
    EXPECT_TRUE(set->value) << "the null story has no chapter to go to";
    // Having no current chapter is not a failure: set-up notes it in the log and still resolves.
    EXPECT_TRUE(logHolds("setup: no current chapter"));
}

TEST_F(CMainTest, TheMainScreensViewsAreTheNullOnesWithoutAnEntryAndAnEntryThatMakesNoneStopsTheStart) {
    auto plain = make({});
    const auto track = plain->createVTrack();
    const auto dialogue = plain->createVDialogue();
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::NullVTrackView>(track.view()));
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::NullVDialogue>(dialogue.view()));
    EXPECT_FALSE(dialogue->show()) << "the null overlay has nothing to play";
    // The first app is let go before a second one is made on the same sprite.
    plain->dispose();

    match3::CMainFactories empty;
    // These entries are present but return a view with nothing in it. A missing entry means the
    // null object is wanted, while an entry that makes nothing is a mistake in the table and
    // throws.
    empty.vTrack = [](match3::CMain&) { return match3::SeamedView<match3::IVTrackView>(); };
    empty.vDialogue = [](match3::CMain&) { return match3::SeamedView<match3::IVDialogue>(); };
    auto broken = make(std::move(empty));
    EXPECT_THROW(broken->createVTrack(), std::logic_error);
    EXPECT_THROW(broken->createVDialogue(), std::logic_error);
}
