// The match-3 app: a shell game whose controllers are the meta-game's. Make it with
// MiniGame::create<T>: the constructor does what a constructor can (the shell's defaults, the build
// hash, the options), then the init phase builds every meta-game controller and view-controller in
// one fixed order, each through an overridable create…() that asks the factory table first. An
// edition overrides the factories of what it replaces, so every object is built once.
//
// The boot's hooks: loadConnected opens the content store, loads the start keys, the player's
// chapter and its zone, and sets up the main screen; ready plays the unseen story and checks the
// first-task tutorial.
#pragma once

#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/app/seams/ICTutorialScripts.h"
#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/game/seams/ICMain.h"
#include "match3/model/player/Collection.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/scene/containers/Spacing.h"

#include <memory>
#include <optional>
#include <string>

namespace match3 {

class ICMainEditorModifier;
class Player;

class CMain : public orvane::MiniGame, public ICMain {
public:
    // Key prefix given to the content store; none puts the keys on the wire as they are.
    static inline std::optional<std::string> DATASTORE_PREFIX;
    // Set only by the story editor's modifier.
    static inline bool IS_EDITOR = false;
    static constexpr const char* ASSET_MODE_GRID_ONLY = "grid";
    static constexpr const char* ASSET_MODE_STORY_ONLY = "story";
    // None loads both the board's and the track's start assets.
    static inline std::optional<std::string> ASSET_MODE;
    // Developer switches: a task's level counts as won unplayed; no tutorial runs.
    static inline bool TESTING_SKIP_LEVELS = false;
    static inline bool TESTING_NO_TUTORIAL = false;
    static constexpr unsigned DESIGN_WIDTH = 1080;
    static constexpr unsigned DESIGN_HEIGHT = 1920;

    CMain(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite, std::shared_ptr<orvane::ExternalAPI> external,
          double version, std::string buildHash, CMainFactories factories = {});
    ~CMain() override;

    // The story editor's hooks; none in the game.
    std::shared_ptr<ICMainEditorModifier> editorModifier;
    // The story editor's controllers and view-controllers, which reach one another here; none in the game.
    std::shared_ptr<CController> ceditorStory;
    std::shared_ptr<CController> ceditorTrack;
    std::shared_ptr<VCController> vceditorStory;
    std::shared_ptr<VCController> vceditorTrack;
    // Set when the member controller makes its member.
    std::shared_ptr<Player> player;

    // The same objects as the shell's assets, sounds, payments and push.
    std::shared_ptr<CAssets> cassets;
    std::shared_ptr<CPlayer> cplayer;
    std::shared_ptr<ICLevels> clevels;
    std::shared_ptr<ICEpisodes> cepisodes;
    std::shared_ptr<ICGame> cgame;
    std::shared_ptr<ICStory> cstory;
    std::shared_ptr<ICTasks> ctasks;
    std::shared_ptr<ICTrack> ctrack;
    std::shared_ptr<CDataStore> cdatastore;
    std::shared_ptr<CSounds> csounds;
    std::shared_ptr<orvane::IMiniGamePayments> cpayments;
    std::shared_ptr<ICPush> cpush;

    std::shared_ptr<IVCPlayer> vcplayer;
    std::shared_ptr<IVCLevels> vclevels;
    std::shared_ptr<VCController> vcepisodes;
    std::shared_ptr<VCController> vcboosters;
    std::shared_ptr<IVCTrack> vctrack;
    std::shared_ptr<IVCStory> vcstory;
    std::shared_ptr<IVCTasks> vctasks;
    std::shared_ptr<VCController> vcshop;

    // The last theme createTheme made.
    std::shared_ptr<orvane::MiniGameTheme> themeM3;
    // The editor panels' theme; made by the editor's modifier only.
    std::shared_ptr<orvane::MiniGameTheme> themeEditor;

    // The tutorial, the player's boosters and the main view-controller, as a level run and the
    // app reach them.
    ICTutorialScripts& ctutorial() override;
    ICPlayerBoosters& cboosters() override;
    Collection& playerBoosters() override;
    IVCMainScreen& vcmain() override;

    // The factory table's theme, else the match-3 theme; kept in themeM3.
    std::shared_ptr<orvane::ThemeHost> createTheme(const std::string& lang) override;

    // The content store on dataUrl with DATASTORE_PREFIX, the start keys, then the player's chapter
    // and its zone; the log timer "datastore" ends whatever the outcome, and setup runs only once
    // both loads are in. Any failure rejects with its error.
    orvane::Promise<bool> loadConnected() override;
    // Plays the story on from the player's progress, then checks the first-task tutorial; the
    // editor's modifier, when set, replaces it.
    void ready() override;

    // Around a story paragraph: the track untouchable while it plays, then the editor's hook.
    void beforeStory();
    void afterStory();

    // The device's screen margins.
    orvane::Spacing getSpacing() const;

    // The main screen's track view and dialogue overlay from the factory table, the null ones
    // without an entry; an entry that makes nothing throws.
    SeamedView<IVTrackView> createVTrack();
    SeamedView<IVDialogue> createVDialogue();

    // The factory table's board view-controllers put into a new level run before its init;
    // nothing without that entry.
    void giveRunViewControllers(CGameRun& run) const;

    // The meta-game's controllers, then the shell's.
    void dispose() override;

protected:
    // Episodes, levels, tasks and story put in the player's progress, the main screen with the
    // track, then the track moved to the current chapter's zone at once. The editor's modifier,
    // when set, replaces it.
    virtual orvane::Promise<void> setup();

    // The controllers, the view-controllers and the design size, in that order.
    void initObjects() override;

    // Each asks the factory table first, else makes the app's own object or a null one.
    virtual std::shared_ptr<orvane::MiniGameMember> createMember();
    virtual std::shared_ptr<orvane::IMiniGameFacebook> createFacebook();
    virtual std::shared_ptr<orvane::MiniGameServer> createServer();
    virtual std::shared_ptr<orvane::UiHost> createUI();
    virtual std::shared_ptr<CAssets> createAssets();
    virtual std::shared_ptr<CPlayer> createPlayer();
    virtual std::shared_ptr<ICLevels> createLevels();
    virtual std::shared_ptr<ICEpisodes> createEpisodes();
    virtual std::shared_ptr<ICGame> createGame();
    virtual std::shared_ptr<ICPlayerBoosters> createBoosters();
    virtual std::shared_ptr<ICStory> createStory();
    virtual std::shared_ptr<ICTasks> createTasks();
    virtual std::shared_ptr<ICTrack> createTrack();
    virtual std::shared_ptr<CDataStore> createDataStore();
    virtual std::shared_ptr<ICTutorialScripts> createTutorial();
    virtual std::shared_ptr<CSounds> createSounds();
    virtual std::shared_ptr<orvane::IMiniGamePayments> createPayments();
    virtual std::shared_ptr<ICPush> createPush();
    virtual std::shared_ptr<IVCMainScreen> createVCMain();
    virtual std::shared_ptr<IVCPlayer> createVCPlayer();
    virtual std::shared_ptr<IVCLevels> createVCLevels();
    virtual std::shared_ptr<VCController> createVCEpisodes();
    virtual std::shared_ptr<VCController> createVCBoosters();
    virtual std::shared_ptr<IVCTrack> createVCTrack();
    virtual std::shared_ptr<IVCStory> createVCStory();
    virtual std::shared_ptr<IVCTasks> createVCTasks();
    virtual std::shared_ptr<VCController> createVCShop();

    const CMainFactories& factories() const { return factories_; }

private:
    CMainFactories factories_;
    std::shared_ptr<ICTutorialScripts> ctutorial_;
    std::shared_ptr<ICPlayerBoosters> cboosters_;
    std::shared_ptr<IVCMainScreen> vcmain_;
    // The boosters of a member controller that makes no player.
    Collection boosters_;
};

} // namespace match3
