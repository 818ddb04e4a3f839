// The story editor's host: the switches and replacements of its construction, the start sequence
// of ready with the panel beside the main screen, the tabs, and entity editing around a story
// playback.
#include "app/support/PackagedDisplay.h"
#include "common/SourceRoot.h"
#include "common/TempDir.h"
#include "devserver/DevServer.h"
#include "devserver/Settings.h"
#include "editor/support/EditorAppTest.h"
#include "editorstory/CDataStoreEditorStory.h"
#include "editorstory/CMainEditorModifierStory.h"
#include "editorstory/PropDialogueText.h"
#include "editorstory/VEditorStoryMain.h"
#include "editorstory/VPropDialogueText.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/editor/CEditorStory.h"
#include "match3/controller/editor/CEditorTrack.h"
#include "match3/controller/editor/EditorTheme.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/controller/story/StoryFactories.h"
#include "match3/model/editor/PropTrackAsset.h"
#include "match3/model/editor/PropTrackEntity.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/editor/story/VEditorChapter.h"
#include "match3/view/editor/story/VEditorStory.h"
#include "match3/view/editor/track/VPropTrackAsset.h"
#include "match3/view/editor/track/VPropTrackEntity.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/viewcontroller/VCMain.h"
#include "match3/viewcontroller/editor/VCEditorStory.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "match3/viewcontroller/editor/VCTrackEditor.h"
#include "match3/viewcontroller/story/VCStory.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "orvane/communication/Http.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameServerLocal.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/ViewStack.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/Select.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchProcessor.h"
#include "utils/view/vprops/VPropSelect.h"
#include "utils/view/vprops/VProperties.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using editorstory::CMainEditorModifierStory;
using match3::CMain;

class Host : public editor_testing::EditorAppTest {
protected:
    // Disposing here, in the derived destructor, happens while the modifier and the temporary
    // folder still exist; members are destroyed after this body.
    ~Host() override { disposeHostApp(); }

    // The app as the editor's start-up makes it: the modifier installed before the boot.
    void install() {
        orvane::AssetFolder::setApplicationDirectory(testsupport::sourceRoot());
        // Switched on deliberately, so that finding it off after install shows that the modifier
        // did it.
        orvane::Http::DEBUG_LOG_REQUESTS = true;
        match3::CMainFactories made;
        match3::StoryFactories::addTo(made);
        app = orvane::MiniGame::create<CMain>(sprite, makeFacade(), 1.2, "15:3", made);
        // Both addresses are set before the modifier is made, because it replaces the server and
        // the data store.
        app->config["restUrl"] = restUrl();
        app->config["dataUrl"] = restUrl();
        app->scene->surface = std::make_shared<orvane::NullDisplaySurface>();
        modifier = match3::CMainEditorModifier::make<CMainEditorModifierStory>(*app, CREDENTIAL);
    }
    // Display, start keys and first chapter, then the modifier's ready.
    void start() {
        install();
        {
            // Loads the English texts straight from the file. The inner scope closes the stream
            // before the start goes on.
            std::ifstream in(testsupport::sourceRoot() / "content/lang/en.json");
            app->lang.changeFromText("en", std::string(std::istreambuf_iterator<char>(in), {}));
        }
        ASSERT_TRUE(app_testing::startPackagedDisplay(*app, loop));
        // The store needs its address before loadStart can fetch the start keys, and ready below
        // needs the story and track those keys bring.
        app->cdatastore->init(restUrl());
        auto loaded = settle(app->cdatastore->loadStart());
        ASSERT_TRUE(loaded->value) << testing_support::describe(*loaded->reason);
        // What the asset start loads for the track.
        auto clouds =
            settle(app->cassets->loadTexture(match3::CAssets::TRACK_CLOUDS, match3::CAssets::SC, match3::CAssets::EX));
        ASSERT_TRUE(clouds->value);
        // Runs after the start keys and the cloud texture are there, since it opens the first
        // chapter and shows the track.
        modifier->ready();
        // The first chapter's load, which ready started.
        auto& story = dynamic_cast<match3::CStory&>(*app->cstory);
        // Asking for the same chapter again gives a promise to wait on, so the tests do not begin
        // while the load is still running.
        auto chapter = settle(story.loadChapter(story.story->chapters.front()->id));
        ASSERT_TRUE(chapter->value) << testing_support::describe(*chapter->reason);
        // Work done in one flush may queue more for the next, so the loop is flushed repeatedly to
        // let the views settle.
        for (int i = 0; i < 20; ++i)
            loop.flush();
    }

    // A cast to a reference throws std::bad_cast when the modifier installed another type, so a
    // wrong replacement fails the test here instead of giving a null pointer.
    match3::VCEditorStory& storyViews() { return dynamic_cast<match3::VCEditorStory&>(*app->vceditorStory); }
    match3::VCEditorTrack& trackEditor() { return dynamic_cast<match3::VCEditorTrack&>(*app->vceditorTrack); }
    // The view maker the filters choose, by what it makes.
    template <class V> bool makes(const utils::Prop& prop) {
        // A property no filter accepts has no maker and counts as not matching.
        const auto maker = utils::VProperties::makerFor(prop);
        if (!maker)
            return false;
        const auto made = maker(app.get(), app->themeEditor);
        const bool same = std::dynamic_pointer_cast<V>(made) != nullptr;
        // The view was built only to look at its type, so it is disposed before returning. The
        // cast also accepts classes derived from V.
        made->dispose();
        return same;
    }

    // The stand-in again, on the sample content with a story of no chapter and a track of no zone,
    // and a fresh database.
    void emptyStandIn() {
        devserver::Settings settings = standIn->settings();
        standIn->stop();
        namespace fs = std::filesystem;
        fs::create_directories(empty.path() / "content");
        // The story and track folders are left out here and rebuilt below with a config whose
        // lists are empty and the original asset table.
        for (const auto& entry : fs::directory_iterator(testsupport::sourceRoot() / "content"))
            if (entry.path().filename() != "story" && entry.path().filename() != "track")
                fs::copy(entry.path(), empty.path() / "content" / entry.path().filename(), fs::copy_options::recursive);
        fs::create_directories(empty.path() / "content/story");
        std::ofstream(empty.path() / "content/story/config.json")
            << R"({"zones": {"zones": []}, "story": {"chapters": []}})";
        fs::create_directories(empty.path() / "content/track");
        fs::copy(testsupport::sourceRoot() / "content/track/assets.json", empty.path() / "content/track/assets.json");
        settings.contentDir = empty.path() / "content";
        // A new database file is needed too: the old one already holds the chapters and zones of
        // the sample content.
        settings.dbPath = empty.path() / "content.sqlite";
        standIn = std::make_unique<devserver::DevServer>(settings);
        standIn->start();
    }

    std::shared_ptr<CMainEditorModifierStory> modifier;
    testing_support::TempDir empty;
};

TEST_F(Host, InitSetsEveryEditorSwitchAndReplacement) {
    install();
    EXPECT_TRUE(CMain::IS_EDITOR);
    EXPECT_EQ(CMain::ASSET_MODE, std::optional<std::string>(CMain::ASSET_MODE_STORY_ONLY));
    EXPECT_TRUE(CMain::TESTING_SKIP_LEVELS);
    EXPECT_TRUE(match3::VTrack::EDITOR_MODE);
    EXPECT_TRUE(match3::VTrack::signalEditorModeChanged);
    EXPECT_FALSE(orvane::Http::DEBUG_LOG_REQUESTS);
    EXPECT_EQ(app->editorModifier, modifier);
    EXPECT_TRUE(app->themeEditor);
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::MiniGameServerLocal>(app->server));
    EXPECT_TRUE(std::dynamic_pointer_cast<editorstory::CDataStoreEditorStory>(app->cdatastore));
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::CEditorStory>(app->ceditorStory));
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::CEditorTrack>(app->ceditorTrack));
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::VCEditorStory>(app->vceditorStory));
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::VCEditorTrack>(app->vceditorTrack));
    EXPECT_TRUE(std::dynamic_pointer_cast<match3::VCTrackEditor>(app->vctrack));
    EXPECT_TRUE(modifier->fileAPI);
    // The scene must be sized exactly once. Its width of 3240 is the 1440 of the main screen plus
    // 1800 beside it for the panel, and the main screen's own size stays as it was.
    ASSERT_EQ(app->scene->sizes.size(), 1u);
    EXPECT_EQ(app->scene->sizes[0][0], 3240u);
    EXPECT_EQ(app->scene->sizes[0][1], 1920u);
    EXPECT_EQ(match3::VCMain::WIDTH, 1440u);
    EXPECT_EQ(match3::VCMain::HEIGHT, 1920u);
}

TEST_F(Host, TheEditorsPropViewsComeAfterTheDefaultFiltersAssetBeforeEntity) {
    install();
    const auto defaults = utils::VProperties::defaultFilters().size();
    // The count is exact, so an install that appended its three filters to those of an earlier
    // install in the same process would fail here.
    ASSERT_EQ(utils::VProperties::DISPLAY_FILTERS.size(), defaults + 3);
    EXPECT_TRUE(makes<editorstory::VPropDialogueText>(editorstory::PropDialogueText("text")));
    EXPECT_TRUE(makes<match3::VPropTrackAsset>(match3::PropTrackAsset("file")));
    EXPECT_TRUE(makes<match3::VPropTrackEntity>(match3::PropTrackEntity("entity")));
    // A choice list wins over the editor's own view.
    match3::PropTrackEntity choice("entity");
    // The same kind of property now gets the select view, because the default filters come first
    // and the one for choice lists matches before the editor's filter is reached.
    choice.setSelect(orvane::Value::array({"a", "b"}));
    EXPECT_TRUE(makes<utils::VPropSelect>(choice));
}

TEST_F(Host, ReadyPutsThePanelBesideTheMainScreenAndOpensTheFirstChapter) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto& panel = modifier->veditorStory;
    ASSERT_TRUE(panel);
    // The panel begins where the main screen ends, at x 1440, and has the same height of 1920.
    EXPECT_DOUBLE_EQ(panel->x(), 1440);
    EXPECT_DOUBLE_EQ(panel->w(), CMainEditorModifierStory::PANEL_WIDTH);
    EXPECT_DOUBLE_EQ(panel->h(), 1920);
    const auto first = dynamic_cast<match3::CStory&>(*app->cstory).story->chapters.front();
    EXPECT_EQ(app->player->chapter, first);
    EXPECT_TRUE(first->isLoaded);
    // The progress stands at the first paragraph: the paragraphs before it are none, it is current.
    ASSERT_FALSE(app->player->paragraphs.empty());
    EXPECT_EQ(app->player->paragraphs.front(), first->paragraphs.front());
    EXPECT_TRUE(trackEditor().editionEnabled());
    EXPECT_EQ(panel->selectedTab(), "Chapter");
    ASSERT_TRUE(storyViews().vchapterEditor);
    // The stack must show the very view the controller holds; a second chapter editor would leave
    // the controller updating one that is not visible.
    EXPECT_EQ(panel->viewstack->current, storyViews().vchapterEditor);
    EXPECT_FALSE(storyViews().vchapterEditor->vedges.empty());
}

TEST_F(Host, ATabPressRunsItsHandlerEvenTwiceAndAnUnknownCaptionChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto& panel = *modifier->veditorStory;
    panel.pressTab("Story");
    // Kept for comparison with the view that the second press builds.
    const auto story = storyViews().vstoryEditor;
    ASSERT_TRUE(story);
    EXPECT_EQ(panel.selectedTab(), "Story");
    panel.pressTab("Story");
    EXPECT_NE(storyViews().vstoryEditor, story) << "rebuilt on each press";
    // selectTab changes the highlight and pressTab also runs the tab's handler. An unknown caption
    // must leave the previous highlight in place.
    panel.selectTab("Nothing");
    EXPECT_EQ(panel.selectedTab(), "Story");
    panel.selectTab("Zones");
    EXPECT_EQ(panel.selectedTab(), "Zones");
    EXPECT_FALSE(trackEditor().vzonesEditor) << "highlighting runs no handler";
    panel.pressTab("Zones");
    EXPECT_TRUE(trackEditor().vzonesEditor);
}

TEST_F(Host, EmptyContentStartsOnAZoneAChapterAndAParagraphMadeInMemory) {
    emptyStandIn();
    ASSERT_NO_FATAL_FAILURE(start());
    const auto& story = *dynamic_cast<match3::CStory&>(*app->cstory).story;
    ASSERT_EQ(story.chapters.size(), 1u);
    const auto& chapter = *story.chapters.front();
    EXPECT_EQ(chapter.id, "1");
    // The chapter made in memory refers to the zone made with it, so both need the id "1" for the
    // chapter to find its track.
    EXPECT_EQ(chapter.zone, "1");
    ASSERT_EQ(chapter.paragraphs.size(), 1u);
    EXPECT_EQ(chapter.paragraphs.front()->id, "1");
    const auto& track = *dynamic_cast<match3::CTrack&>(*app->ctrack).track;
    ASSERT_EQ(track.zones.size(), 1u);
    EXPECT_EQ(track.zones.front()->id, "1");
    EXPECT_EQ(track.zones.front()->height, CMainEditorModifierStory::EMPTY_ZONE_HEIGHT);
    EXPECT_EQ(modifier->veditorStory->selectedTab(), "Chapter");
    // Nothing written before Save.
    EXPECT_EQ(held("story/config").size(), 1u) << "only the version the content holds";
    for (const char* key : {"story/chapter/1", "track/zone/1"})
        EXPECT_TRUE(held(key).empty()) << key;
}

// The asset start of the editor brings its atlas and registers its font; its set-up makes the
// atlas's "missing" picture stand in for track pictures that fail to load.
TEST_F(Host, TheEditorsFontAndMissingPictureComeWithTheStart) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto& display = *app->scene->instance();
    // start does not run the asset start and loads just the cloud texture itself, so the font must
    // still be absent here. This shows that loadStart below is what registers it.
    EXPECT_FALSE(display.getBitmapFont(match3::EditorTheme::FONT));
    auto started = settle(app->cassets->loadStart());
    ASSERT_TRUE(started->value) << testing_support::describe(*started->reason);
    EXPECT_TRUE(display.getBitmapFont(match3::EditorTheme::FONT));
    EXPECT_TRUE(app->cassets->getAtlasTexture(match3::CAssets::EDITOR_ATLAS, match3::CAssets::EDITOR_GRID_TILE));

    // The set-up takes the "missing" picture from the editor's atlas, so it has to follow the
    // asset start that loads that atlas.
    ASSERT_TRUE(settle(modifier->setup())->value);
    const auto missing = app->cassets->getAtlasTexture(match3::CAssets::EDITOR_ATLAS, match3::CAssets::EDITOR_MISSING);
    ASSERT_TRUE(missing);
    EXPECT_EQ(match3::VTrackEntity::TEXTURE_MISSING, missing);
    auto& views = dynamic_cast<match3::VCTrack&>(*app->vctrack);
    auto absent = settle(views.loadStateAssets(orvane::Value{{"file", "track\\images\\nowhere"}}));
    ASSERT_TRUE(absent->value);
    EXPECT_EQ(absent->value->texture, missing);
}

// The zone choice of the tool row opens its list beside the field, in a callout of the display's
// callout layer, and no dialog.
TEST_F(Host, AChoicePropOpensItsChoicesInACallout) {
    ASSERT_NO_FATAL_FAILURE(start());
    const auto& options = *modifier->veditorStory->options;
    std::shared_ptr<utils::VPropSelect> zone;
    // Searched by property name. If the zone property had another kind of view, the cast would
    // give null and the assertion below would stop the test.
    for (const auto& view : options.vprops)
        if (view->prop && view->prop->name == "zone")
            zone = std::dynamic_pointer_cast<utils::VPropSelect>(view);
    ASSERT_TRUE(zone);
    auto& root = *dynamic_cast<orvane::MiniGameUI&>(*app->ui).root();
    // Starting from an empty layer, the single callout found later must come from this touch.
    ASSERT_EQ(root.layerCallouts->numChildren(), 0);
    const auto& field = *zone->select();
    // Touches use global coordinates, so the middle of the field is converted from its local ones.
    const rt::Point at = field.localToGlobal({field.w() / 2, field.h() / 2});
    auto& touches = app->scene->instance()->touchProcessor();
    touches.enqueue(0, rt::TouchPhase::began, at.x, at.y);
    // The loop advances between press and release so that they are handled as two separate steps,
    // and further afterwards to give the callout time to open.
    loop.advance(17);
    touches.enqueue(0, rt::TouchPhase::ended, at.x, at.y);
    for (int i = 0; i < 10; ++i)
        loop.advance(17);
    ASSERT_EQ(root.layerCallouts->numChildren(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<orvane::Callout>(root.layerCallouts->getChildAt(0)));
    EXPECT_FALSE(root.layerDialogs->current) << "no dialog";
    EXPECT_FALSE(field.enabled()) << "disabled while its choices are open";
}

TEST_F(Host, EntityEditingIsOffWhileAStoryPlays) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(trackEditor().editionEnabled());
    // Calls the app's hooks directly, without playing a story. Editing has to be on beforehand,
    // otherwise finding it off would say nothing about beforeStory.
    app->beforeStory();
    EXPECT_FALSE(trackEditor().editionEnabled());
    app->afterStory();
    EXPECT_TRUE(trackEditor().editionEnabled());
}

} // namespace
