/*
 * Builds the app's objects in one pass, drives the boot over them and takes them down again.
 * initObjects fills the members through the create methods, loadConnected then loads the content
 * and ends in setup, and ready starts the story. Many of the objects get a raw pointer back to the
 * app and find one another through its members, so the order of creation decides what a
 * constructor can already see. Callbacks that touch the app after a wait first check a weak life
 * token.
 */
#include "match3/controller/app/CMain.h"

#include "match3/controller/app/CController.h"
#include "match3/controller/app/CSounds.h"
#include "match3/controller/app/CUI.h"
#include "match3/controller/app/seams/ICMainEditorModifier.h"
#include "match3/controller/app/seams/NullCPush.h"
#include "match3/controller/app/seams/NullCStory.h"
#include "match3/controller/app/seams/NullCTasks.h"
#include "match3/controller/app/seams/NullCTrack.h"
#include "match3/controller/app/seams/NullVCStory.h"
#include "match3/controller/app/seams/NullVCTasks.h"
#include "match3/controller/app/seams/NullVCTrack.h"
#include "match3/controller/app/seams/NullVDialogue.h"
#include "match3/controller/app/seams/NullVTrackView.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/datastore/CDataStore.h"
#include "match3/controller/levels/CEpisodes.h"
#include "match3/controller/levels/CGame.h"
#include "match3/controller/levels/CLevels.h"
#include "match3/controller/player/CMember.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/controller/player/CPlayerBoosters.h"
#include "match3/controller/player/CPremiumLedger.h"
#include "match3/controller/tutorial/CTutorial.h"
#include "match3/model/player/Player.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/view/ui/AppAccount.h"
#include "match3/viewcontroller/VCController.h"
#include "match3/viewcontroller/VCMain.h"
#include "match3/viewcontroller/levels/VCEpisodes.h"
#include "match3/viewcontroller/levels/VCLevels.h"
#include "match3/viewcontroller/player/VCPlayer.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/NullMiniGameFacebook.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/OrvaneScene.h"

namespace match3 {

namespace {

// The function-local static looks the log up on the first call, not during program start-up.
orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.CMain"));
    return log;
}

// An empty entry and a maker that returns null both end in makeDefault. The default comes as a
// callable so that it is constructed only when it is needed; passing a finished object would build
// it even where the factory delivers one.
template <class T, class D> std::shared_ptr<T> made(const CMainFactories::Maker<T>& maker, CMain& app, D makeDefault) {
    if (maker)
        if (std::shared_ptr<T> object = maker(app))
            return object;
    return makeDefault();
}

// Gives an empty string when config is no object, the key is missing or its value is not a string:
// a "dataUrl" of 5 reads as "", just like an absent one.
std::string configText(const orvane::Value& config, const char* key) {
    if (!config.is_object())
        return {};
    const auto found = config.find(key);
    return found != config.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

// Calls no create method: a virtual call made from a constructor does not reach a derived class's
// override, so the building waits for initObjects.
CMain::CMain(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite, std::shared_ptr<orvane::ExternalAPI> external,
             double version, std::string buildHash, CMainFactories factories)
    : MiniGame(version, std::move(sprite), std::move(external)), factories_(std::move(factories)) {
    // The parameter hides the member of the same name, hence this->.
    this->buildHash = std::move(buildHash);
    options.messagesEnabled = false;
    options.loginServiceGameCenterAuthOnStart = false;
}

// Members are released only after this body has run, so the controllers still exist here. Those of
// a derived class are already gone.
CMain::~CMain() {
    // The display tree goes first: its views reach the controllers below, and the scene, while
    // they are disposed.
    if (scene && scene->instance())
        scene->instance()->dispose();
}

// A constructor that reads another member of the app finds null unless that member's line comes
// earlier, so a new controller belongs below everything its constructor uses. The scene must exist
// before this runs, because the last step dereferences it.
void CMain::initObjects() {
    member = createMember();
    facebook = createFacebook();
    server = createServer();
    ui = createUI();
    // The coin badges of the shell's dialogs show the player's balance.
    if (auto* shell = dynamic_cast<orvane::MiniGameUI*>(ui.get()))
        shell->account = std::make_shared<AppAccount>(*this);
    // One object under two pointers, as with sounds, payments and push below. Assigning only one
    // of a pair later would leave the shell and the meta-game working with different objects.
    cassets = createAssets();
    assets = cassets;
    cplayer = createPlayer();
    clevels = createLevels();
    cepisodes = createEpisodes();
    cgame = createGame();
    cboosters_ = createBoosters();
    cstory = createStory();
    ctasks = createTasks();
    ctrack = createTrack();
    cdatastore = createDataStore();
    ctutorial_ = createTutorial();
    // Null when the tutorial is not also a shell controller; dispose() reads this to decide who
    // disposes it.
    tutorial = std::dynamic_pointer_cast<orvane::MiniGameController>(ctutorial_);
    csounds = createSounds();
    sounds = csounds;
    cpayments = createPayments();
    payments = cpayments;
    cpush = createPush();
    push = cpush;

    vcmain_ = createVCMain();
    vcplayer = createVCPlayer();
    vclevels = createVCLevels();
    vcepisodes = createVCEpisodes();
    vcboosters = createVCBoosters();
    vctrack = createVCTrack();
    vcstory = createVCStory();
    vctasks = createVCTasks();
    vcshop = createVCShop();

    scene->sizes.push_back({DESIGN_WIDTH, DESIGN_HEIGHT});
}

// The create methods built on made() differ only in their entry and their default. A default that
// needs the app gets a raw pointer, so the app owns the object without being owned back.
std::shared_ptr<orvane::MiniGameMember> CMain::createMember() {
    return made(factories_.member, *this, [this] { return std::make_shared<CMember>(this); });
}

std::shared_ptr<orvane::IMiniGameFacebook> CMain::createFacebook() {
    return made(factories_.facebook, *this, [this] { return std::make_shared<orvane::NullMiniGameFacebook>(this); });
}

std::shared_ptr<orvane::MiniGameServer> CMain::createServer() {
    return made(factories_.server, *this, [this] { return std::make_shared<orvane::MiniGameServer>(this); });
}

std::shared_ptr<orvane::UiHost> CMain::createUI() {
    return made(factories_.ui, *this, [this] { return std::make_shared<CUI>(this); });
}

std::shared_ptr<CAssets> CMain::createAssets() {
    return made(factories_.assets, *this, [this] { return std::make_shared<CAssets>(this); });
}

std::shared_ptr<CPlayer> CMain::createPlayer() {
    return made(factories_.player, *this, [this] { return std::make_shared<CPlayer>(this); });
}

std::shared_ptr<ICLevels> CMain::createLevels() {
    return made(factories_.levels, *this, [this] { return std::make_shared<CLevels>(this); });
}

std::shared_ptr<ICEpisodes> CMain::createEpisodes() {
    return made(factories_.episodes, *this, [this] { return std::make_shared<CEpisodes>(this); });
}

std::shared_ptr<ICGame> CMain::createGame() {
    return made(factories_.game, *this, [this] { return std::make_shared<CGame>(this); });
}

std::shared_ptr<ICPlayerBoosters> CMain::createBoosters() {
    return made(factories_.boosters, *this, [this] { return std::make_shared<CPlayerBoosters>(this); });
}

// Without an entry this yields an object that stands in, not a null pointer, so loadConnected and
// setup can call cstory without a test. Tasks and track follow the same rule.
std::shared_ptr<ICStory> CMain::createStory() {
    return made(factories_.story, *this, [] { return std::make_shared<NullCStory>(); });
}

std::shared_ptr<ICTasks> CMain::createTasks() {
    return made(factories_.tasks, *this, [] { return std::make_shared<NullCTasks>(); });
}

std::shared_ptr<ICTrack> CMain::createTrack() {
    return made(factories_.track, *this, [] { return std::make_shared<NullCTrack>(); });
}

std::shared_ptr<CDataStore> CMain::createDataStore() {
    return made(factories_.dataStore, *this, [this] { return std::make_shared<CDataStore>(this); });
}

std::shared_ptr<ICTutorialScripts> CMain::createTutorial() {
    return made(factories_.tutorial, *this, [this] { return std::make_shared<CTutorial>(this); });
}

std::shared_ptr<CSounds> CMain::createSounds() {
    return made(factories_.sounds, *this, [this] { return std::make_shared<CSounds>(this); });
}

std::shared_ptr<orvane::IMiniGamePayments> CMain::createPayments() {
    return made(factories_.payments, *this, [this] { return std::make_shared<CPremiumLedger>(this); });
}

std::shared_ptr<ICPush> CMain::createPush() {
    return made(factories_.push, *this, [this] { return std::make_shared<NullCPush>(this); });
}

std::shared_ptr<IVCMainScreen> CMain::createVCMain() {
    return made(factories_.vcMain, *this, [this] { return std::make_shared<VCMain>(this); });
}

std::shared_ptr<IVCPlayer> CMain::createVCPlayer() {
    return made(factories_.vcPlayer, *this, [this] { return std::make_shared<VCPlayer>(this); });
}

std::shared_ptr<IVCLevels> CMain::createVCLevels() {
    return made(factories_.vcLevels, *this, [this] { return std::make_shared<VCLevels>(this); });
}

std::shared_ptr<VCController> CMain::createVCEpisodes() {
    return made(factories_.vcEpisodes, *this, [this] { return std::make_shared<VCEpisodes>(this); });
}

// Does not go through made(): the null view serves only an empty entry and never hides an entry
// that delivered nothing.
SeamedView<IVTrackView> CMain::createVTrack() {
    if (!factories_.vTrack)
        return std::make_shared<NullVTrackView>();
    return factories_.vTrack(*this).required("CMain: the vTrack entry");
}

SeamedView<IVDialogue> CMain::createVDialogue() {
    if (!factories_.vDialogue)
        return std::make_shared<NullVDialogue>();
    return factories_.vDialogue(*this).required("CMain: the vDialogue entry");
}

std::shared_ptr<VCController> CMain::createVCBoosters() {
    return made(factories_.vcBoosters, *this, [this] { return std::make_shared<VCPlayerBoosters>(this); });
}

std::shared_ptr<IVCTrack> CMain::createVCTrack() {
    return made(factories_.vcTrack, *this, [] { return std::make_shared<NullVCTrack>(); });
}

std::shared_ptr<IVCStory> CMain::createVCStory() {
    return made(factories_.vcStory, *this, [] { return std::make_shared<NullVCStory>(); });
}

std::shared_ptr<IVCTasks> CMain::createVCTasks() {
    return made(factories_.vcTasks, *this, [] { return std::make_shared<NullVCTasks>(); });
}

// The default is the plain base class, so vcshop is set even where no shop is supplied.
std::shared_ptr<VCController> CMain::createVCShop() {
    return made(factories_.vcShop, *this, [this] { return std::make_shared<VCController>(this); });
}

// Valid only after initObjects has filled the pointer; the same holds for cboosters() and
// vcmain().
ICTutorialScripts& CMain::ctutorial() {
    return *ctutorial_;
}

ICPlayerBoosters& CMain::cboosters() {
    return *cboosters_;
}

// The first call may create the player, since me() can set it. If none comes of it, boosters_
// answers, so the caller gets a collection either way; what was put into boosters_ is not moved to
// a player made later.
Collection& CMain::playerBoosters() {
    if (!player && member)
        member->me();
    return player ? player->boosters : boosters_;
}

IVCMainScreen& CMain::vcmain() {
    return *vcmain_;
}

// Written out instead of using made() because this maker also takes the language. A null from the
// entry falls back to Match3Theme, so themeM3 is replaced on each call.
std::shared_ptr<orvane::ThemeHost> CMain::createTheme(const std::string& lang) {
    std::shared_ptr<orvane::MiniGameTheme> theme;
    if (factories_.theme)
        theme = factories_.theme(*this, lang);
    if (!theme)
        theme = orvane::MiniGameTheme::create<Match3Theme>(this, lang);
    themeM3 = theme;
    return theme;
}

orvane::Promise<bool> CMain::loadConnected() {
    log().time("datastore");
    // The callbacks capture a raw this, which does not keep the app alive; the token tells them
    // whether it still exists.
    std::weak_ptr<void> life = lifeToken();
    cdatastore->init(configText(config, "dataUrl"), DATASTORE_PREFIX);
    orvane::Promise<void> loaded = cdatastore->loadStart().then([this, life] {
        // Throwing rejects the promise, so the later steps that expect a loaded chapter are
        // skipped and the caller receives REBOOTING.
        if (life.expired())
            throw orvane::Reason(orvane::Err::REBOOTING);
        return cstory->loadCurrentChapter();
    });
    // This callback touches nothing of the app, so it needs no life check. Its place before setup
    // makes the timer cover the loading alone.
    return loaded.always([] { log().timeEnd("datastore"); })
        .then([this, life] {
            // Checked again, because the app can be destroyed while the chapter is loading.
            if (life.expired())
                throw orvane::Reason(orvane::Err::REBOOTING);
            return setup();
        })
        .then([] { return true; });
}

// loadConnected waits for the promise returned here, so the connected phase is not finished until
// goToZone settles.
orvane::Promise<void> CMain::setup() {
    if (editorModifier)
        return editorModifier->setup();
    cepisodes->setupCurrentProgress();
    clevels->initLevels();
    ctasks->initTasks();
    cstory->skipToCurrentProgress();
    vcmain_->init();
    vcmain_->showTrack();
    const std::shared_ptr<StoryChapter> chapter = cstory->getCurrentChapter();
    // A missing chapter does not fail the boot: the promise resolves at once and only the move to
    // a zone is left out.
    if (!chapter) {
        log().warn("setup: no current chapter");
        return orvane::Promise<void>::resolvedWith();
    }
    return vctrack->goToZone(chapter->zone, 0);
}

// Returns without waiting for the story. No promise goes back to the caller, so a failure in
// playOn or in the tutorial check ends in the log.
void CMain::ready() {
    if (editorModifier) {
        editorModifier->ready();
        return;
    }
    std::weak_ptr<void> life = lifeToken();
    vcstory->playOn()
        .then([this, life] {
            // If the app is gone, the chain resolves with false and the tutorial check is skipped,
            // where loadConnected would reject. Both returns must have the same promise type for
            // the lambda to compile.
            if (!life.expired())
                return ctutorial_->checkTask();
            return orvane::Promise<bool>::resolvedWith(false);
        })
        .otherwise([](const orvane::Reason& error) { log().error("ready: failed", error.toString()); });
}

// Needs a matching afterStory, or the track stays untouchable. No count is kept: after two calls
// here, a single afterStory already makes the track touchable again.
void CMain::beforeStory() {
    if (vctrack)
        vctrack->setTouchable(false);
    if (editorModifier)
        editorModifier->beforeStory();
}

void CMain::afterStory() {
    if (vctrack)
        vctrack->setTouchable(true);
    if (editorModifier)
        editorModifier->afterStory();
}

// Without a device this gives a default-constructed Spacing.
orvane::Spacing CMain::getSpacing() const {
    const auto& device = external()->device();
    return device ? device->getSpacing() : orvane::Spacing();
}

// After the editor's objects, view-controllers and then controllers go in the reverse of their
// order in initObjects, the tutorial aside; an object added there belongs at the mirrored place
// here. The null tests cover members that were never filled. The pointers are not reset, so the
// objects stay allocated after their dispose().
void CMain::dispose() {
    // The editor's first: they use the meta-game's.
    for (const auto& editor : {vceditorStory, vceditorTrack})
        if (editor)
            editor->dispose();
    for (const auto& editor : {ceditorStory, ceditorTrack})
        if (editor)
            editor->dispose();
    // The meta-game first: its controllers use the shell's until they are gone.
    if (vcshop)
        vcshop->dispose();
    if (vctasks)
        vctasks->dispose();
    if (vcstory)
        vcstory->dispose();
    if (vctrack)
        vctrack->dispose();
    for (const auto& controller : {vcboosters, vcepisodes})
        if (controller)
            controller->dispose();
    if (vclevels)
        vclevels->dispose();
    if (vcplayer)
        vcplayer->dispose();
    if (vcmain_)
        vcmain_->dispose();
    if (cdatastore)
        cdatastore->dispose();
    if (ctrack)
        ctrack->dispose();
    if (ctasks)
        ctasks->dispose();
    if (cstory)
        cstory->dispose();
    if (cepisodes)
        cepisodes->dispose();
    if (clevels)
        clevels->dispose();
    if (cplayer)
        cplayer->dispose();
    // The shell disposes the tutorial when it is one of its controllers.
    if (ctutorial_ && !tutorial)
        ctutorial_->dispose();
    MiniGame::dispose();
}

// Works on the run passed in and remembers nothing, so each new run needs its own call.
void CMain::giveRunViewControllers(CGameRun& run) const {
    if (factories_.runViewControllers)
        factories_.runViewControllers(run);
}

} // namespace match3
