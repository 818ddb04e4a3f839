/*
 * Turns the game into the story editor by swapping parts of the main controller and opening an
 * editing panel beside the track. init() replaces the server, the data store, the editor
 * controllers and the track view-controller, and sets the static switches and sizes. setup() loads
 * the editor's pictures, and ready() then relies on a loaded chapter and zone, which
 * EditorStartStore makes in memory when the content has none. From there the view-controllers
 * reach the panel through callbacks that ready() installs, and beforeStory() and afterStory()
 * switch track editing off and on around a story.
 */
#include "editorstory/CMainEditorModifierStory.h"

#include "editorstory/CDataStoreEditorStory.h"
#include "editorstory/PropDialogueText.h"
#include "editorstory/VEditorStoryMain.h"
#include "editorstory/VPropDialogueText.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/ICTasks.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/editor/CEditorStory.h"
#include "match3/controller/editor/CEditorTrack.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/editor/PropTrackAsset.h"
#include "match3/model/editor/PropTrackEntity.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/editor/track/VPropTrackAsset.h"
#include "match3/view/editor/track/VPropTrackEntity.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/viewcontroller/VCMain.h"
#include "match3/viewcontroller/editor/VCEditorStory.h"
#include "match3/viewcontroller/editor/VCEditorTrack.h"
#include "match3/viewcontroller/editor/VCTrackEditor.h"
#include "orvane/communication/Http.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameServerLocal.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/file/FileAPI.h"
#include "orvane/scene/containers/ViewStack.h"
#include "orvane/scene/display/KeyboardListener.h"
#include "orvane/scene/display/TouchListener.h"
#include "utils/view/vprops/VProperties.h"

namespace editorstory {

using match3::CMain;

namespace {

// The editor's store, which makes what the start sequence needs when the content has none of it:
// zone "1", chapter "1" in the first zone with paragraph "1". Only memory changes; Save writes them.
class EditorStartStore : public CDataStoreEditorStory {
public:
    using CDataStoreEditorStory::CDataStoreEditorStory;

    // The filling is chained to success only: when the start content fails to load, the rejection
    // passes through and nothing is made, so a failed read is not taken for empty content.
    orvane::Promise<void> loadStart() override {
        return CDataStoreEditorStory::loadStart().then([this] { fillEmptyContent(); });
    }

private:
    // The zone comes before the chapter, because the new chapter takes the id of the first zone in
    // the list and needs that list to have an entry. Content with zones "5" and "7" but no chapter
    // keeps its zones and gets chapter "1" in zone "5"; content with nothing gets zone "1" and the
    // chapter in it. Both new documents are marked as loaded, since saveAll() skips zones and
    // chapters that are not.
    void fillEmptyContent() {
        static orvane::Log& log = orvane::Log::use(orvane::LogClass("editorstory.CMainEditorModifierStory"));
        auto* story = dynamic_cast<match3::CStory*>(cmain->cstory.get());
        auto* track = dynamic_cast<match3::CTrack*>(cmain->ctrack.get());
        if (!story || !track)
            return;
        if (!track->track || track->track->zones.empty()) {
            log.info("empty content: zone 1 made in memory");
            track->setZonesData(orvane::Value::parse(R"({"zones": [{"id": "1", "name": "1", "height": )" +
                                                     std::to_string(CMainEditorModifierStory::EMPTY_ZONE_HEIGHT) +
                                                     "}]}"));
            if (const auto zone = track->track->getZone("1"))
                zone->isLoaded = true;
        }
        // An empty chapter list makes the story object that the next check reads.
        if (!story->story)
            story->setStoryData(orvane::Value::parse(R"({"chapters": []})"));
        if (story->story->chapters.empty()) {
            log.info("empty content: chapter 1 made in memory");
            auto chapter = std::make_shared<match3::StoryChapter>("1", "1", track->track->zones.front()->id);
            story->story->add(chapter);
            CMainEditorModifierStory::addFirstParagraph(*chapter);
            chapter->isLoaded = true;
        }
    }
};

} // namespace

// Does nothing for a chapter that already has a paragraph, so it can be called again on the same
// chapter. The start store calls it for a chapter it made, and ready() for the first chapter once
// loaded, which may be stored without paragraphs.
void CMainEditorModifierStory::addFirstParagraph(match3::StoryChapter& chapter) {
    if (!chapter.paragraphs.empty())
        return;
    log().info("empty content: paragraph 1 made in memory in chapter", chapter.id);
    auto paragraph = std::make_shared<match3::StoryParagraph>();
    paragraph->id = "1";
    paragraph->name = "1";
    chapter.add(paragraph);
    chapter.path();
}

orvane::Log& CMainEditorModifierStory::log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("editorstory.CMainEditorModifierStory"));
    return log;
}

// The file access may be null, in which case init() makes a default one. The credential is only
// held here until init() hands it to the store.
CMainEditorModifierStory::CMainEditorModifierStory(CMain& cmain, std::string credential,
                                                   std::shared_ptr<orvane::FileAPI> files)
    : CMainEditorModifier(cmain), fileAPI(std::move(files)), credential_(std::move(credential)) {}

// Each filter tests the prop's type and returns an empty maker for another type, which leaves the
// prop to the other filters. The list is static and every call appends three entries to it, so
// this belongs in a step that runs once.
void CMainEditorModifierStory::addViewFilters() {
    // After the default filters, so that a select list stays a choice list; the asset before the
    // entity, since an asset prop is an entity prop.
    auto& filters = utils::VProperties::DISPLAY_FILTERS;
    using Maker = utils::VProperties::Maker;
    filters.push_back([](const utils::Prop& prop) -> Maker {
        if (!dynamic_cast<const PropDialogueText*>(&prop))
            return {};
        return [](orvane::MiniGame* game, const std::shared_ptr<orvane::MiniGameTheme>& theme) {
            return utils::VProp::make<VPropDialogueText>(game, theme);
        };
    });
    filters.push_back([](const utils::Prop& prop) -> Maker {
        if (!dynamic_cast<const match3::PropTrackAsset*>(&prop))
            return {};
        return [](orvane::MiniGame* game, const std::shared_ptr<orvane::MiniGameTheme>& theme) {
            return utils::VProp::make<match3::VPropTrackAsset>(game, theme);
        };
    });
    filters.push_back([](const utils::Prop& prop) -> Maker {
        if (!dynamic_cast<const match3::PropTrackEntity*>(&prop))
            return {};
        return [](orvane::MiniGame* game, const std::shared_ptr<orvane::MiniGameTheme>& theme) {
            return utils::VProp::make<match3::VPropTrackEntity>(game, theme);
        };
    });
}

// The static modes, the signal and the view sizes set here are shared by the whole process and are
// not put back by this class.
void CMainEditorModifierStory::init() {
    CMainEditorModifier::init();
    CMain::ASSET_MODE = CMain::ASSET_MODE_STORY_ONLY;
    CMain::TESTING_SKIP_LEVELS = true;
    // Track images load from PNG files: CAssets::EX_TRACK is "png" for every build.
    match3::VTrack::EDITOR_MODE = true;
    match3::VTrack::signalEditorModeChanged = std::make_shared<rt::Signal<>>();
    orvane::Http::DEBUG_LOG_REQUESTS = false;
    cmain.server = std::make_shared<orvane::MiniGameServerLocal>(&cmain);
    auto store = std::make_shared<EditorStartStore>(&cmain);
    // The credential is set before the store is handed to the main controller, so that no one can
    // reach the store without it.
    store->setCredential(credential_);
    cmain.cdatastore = store;

    addViewFilters();

    // One file access serves both the track editor and the track views; a caller's own is kept.
    if (!fileAPI)
        fileAPI = std::make_shared<orvane::FileAPI>();
    auto sheets = std::make_shared<match3::CEditorTrack>(&cmain);
    sheets->fileAPI = fileAPI;
    cmain.ceditorStory = std::make_shared<match3::CEditorStory>(&cmain);
    cmain.ceditorTrack = sheets;
    cmain.vceditorStory = std::make_shared<match3::VCEditorStory>(&cmain);
    cmain.vceditorTrack = std::make_shared<match3::VCEditorTrack>(&cmain);
    // The track view-controller that may already be there is disposed of before its place is
    // taken, as the new one replaces it outright.
    if (cmain.vctrack)
        cmain.vctrack->dispose();
    auto trackViews = std::make_shared<match3::VCTrackEditor>(&cmain);
    trackViews->fileAPI = fileAPI;
    cmain.vctrack = trackViews;

    // The scene is left with a single size. The game's views get MAIN_WIDTH of it, and ready()
    // places the panel at that x, directly to their right.
    cmain.scene->sizes.clear();
    cmain.scene->sizes.push_back({DESIGN_WIDTH, DESIGN_HEIGHT});
    match3::VCMain::WIDTH = MAIN_WIDTH;
    match3::VCMain::HEIGHT = DESIGN_HEIGHT;
}

// A failure to load the editor's pictures is logged and swallowed, so the returned promise still
// resolves and the start goes on; the "missing" picture then stays as it was.
orvane::Promise<void> CMainEditorModifierStory::setup() {
    if (!cmain.cassets)
        return orvane::Promise<void>::resolvedWith();
    // The callback holds the assets weakly and uses the plain pointer only while they live, so a
    // pending load does not keep them alive.
    std::weak_ptr<void> life = cmain.cassets;
    auto* assets = cmain.cassets.get();
    return cmain.cassets->loadEditor()
        .then([life, assets] {
            // Track pictures that fail to load show the editor's "missing" picture.
            if (!life.expired())
                match3::VTrackEntity::TEXTURE_MISSING =
                    assets->getAtlasTexture(match3::CAssets::EDITOR_ATLAS, match3::CAssets::EDITOR_MISSING);
        })
        .otherwise([](const orvane::Reason& error) { log().warn("setup: editor assets", error.toString()); });
}

// Runs once the start content is there: it points the player at the first chapter, builds the
// panel, connects the view-controllers to it, shows the track and then loads the first chapter and
// goes to the first zone. Those last two run independently, and a failure of either is logged
// while the editor stays open.
void CMainEditorModifierStory::ready() {
    CMainEditorModifier::ready();
    auto* story = dynamic_cast<match3::CStory*>(cmain.cstory.get());
    auto* track = dynamic_cast<match3::CTrack*>(cmain.ctrack.get());
    // Checked before anything is built, since front() on an empty list is undefined; on failure no
    // panel is made.
    if (!story || !story->story || story->story->chapters.empty() || !track || !track->track ||
        track->track->zones.empty()) {
        log().error("ready: the editor needs a chapter and a zone");
        return;
    }
    const auto first = story->story->chapters.front();

    match3::Player& player = cmain.ceditorStory->player();
    player.chapterId = first->id;
    player.chapter = first;
    player.paragraphs.clear();
    cmain.ctasks->initTasks();

    veditorStory = std::make_shared<VEditorStoryMain>(&cmain);
    veditorStory->resize(PANEL_WIDTH, DESIGN_HEIGHT);
    veditorStory->setX(match3::VCMain::WIDTH);
    if (auto* ui = dynamic_cast<orvane::MiniGameUI*>(cmain.ui.get()); ui && ui->root())
        ui->root()->layerViews->addChild(veditorStory);
    // The callbacks below are stored in view-controllers, so they hold the panel weakly: they
    // neither keep it alive nor touch it once it is gone. After that they do nothing, and isShown
    // answers false.
    std::weak_ptr<VEditorStoryMain> panel = veditorStory;
    const auto showPanel = [panel](const std::shared_ptr<orvane::Container>& view) {
        if (const auto shown = panel.lock())
            shown->showView(view);
    };
    auto* views = dynamic_cast<match3::VCEditorStory*>(cmain.vceditorStory.get());
    if (views) {
        views->showPanel = showPanel;
        views->removePanel = [panel](const std::shared_ptr<orvane::Container>& view) {
            if (const auto shown = panel.lock(); shown && shown->viewstack->hasView(view.get()))
                shown->viewstack->removeView(view).done();
        };
        views->selectTab = [panel](const std::string& name) {
            if (const auto shown = panel.lock())
                shown->selectTab(name);
        };
        views->isShown = [panel](const orvane::Container& view) {
            const auto shown = panel.lock();
            return shown && shown->viewstack->current.get() == &view;
        };
    }
    auto* trackEditor = dynamic_cast<match3::VCEditorTrack*>(cmain.vceditorTrack.get());
    if (trackEditor)
        trackEditor->showPanel = showPanel;

    // The callbacks are in place before the views start, so whatever these calls show can already
    // reach the panel.
    cmain.vcmain().init();
    cmain.vcmain().showTrack();
    if (trackEditor)
        trackEditor->enableEdition();

    // The chapter may arrive after the panel is gone; the continuation then stops before it uses
    // this object.
    std::weak_ptr<void> life = veditorStory;
    story->loadChapter(first->id)
        .then([this, life](const std::shared_ptr<match3::StoryChapter>& chapter) {
            if (life.expired() || !chapter)
                return;
            // Has to come before front() below, which needs at least one paragraph.
            addFirstParagraph(*chapter);
            if (auto* sheets = dynamic_cast<match3::CEditorStory*>(cmain.ceditorStory.get()))
                sheets->setProgressTo(*chapter->paragraphs.front());
            // The author starts on the chapter's graph.
            if (auto* views = dynamic_cast<match3::VCEditorStory*>(cmain.vceditorStory.get()))
                views->showChapterEdition(chapter);
        })
        .otherwise([](const orvane::Reason& error) { log().error("ready: first chapter", error.toString()); });
    cmain.vctrack->goToZone(track->track->zones.front()->id, 0).otherwise([](const orvane::Reason& error) {
        log().error("ready: first zone", error.toString());
    });
}

// Does nothing when the track editor is absent or of another type. afterStory() undoes it, so the
// two belong in pairs around a story.
void CMainEditorModifierStory::beforeStory() {
    if (auto* trackEditor = dynamic_cast<match3::VCEditorTrack*>(cmain.vceditorTrack.get()))
        trackEditor->disableEdition();
}

void CMainEditorModifierStory::afterStory() {
    if (auto* trackEditor = dynamic_cast<match3::VCEditorTrack*>(cmain.vceditorTrack.get()))
        trackEditor->enableEdition();
}

} // namespace editorstory
