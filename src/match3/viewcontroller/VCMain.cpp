/*
 * Builds and switches the main screen: track, HUD and dialogue in the view layer, with a game or a
 * story character added on demand. init() makes the three views, wires the HUD's clicks to the
 * app's controllers and starts following the UI's size; dispose() undoes this. showGame() and
 * hideGame() swap the track for a board, while showDialogue() and hideDialogue() fade the HUD and
 * the dialogue in turn. The promises they return let callers chain on the animations.
 */
#include "match3/viewcontroller/VCMain.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/ICMainEditorModifier.h"
#include "match3/controller/app/seams/ICTrack.h"
#include "match3/controller/app/seams/IVCPlayer.h"
#include "match3/controller/app/seams/IVCStory.h"
#include "match3/controller/app/seams/IVCTasks.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/view/ui/VUI.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/IMiniGamePayments.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/promise/Reason.h"
#include "orvane/scene/containers/Container.h"
#include "runtime/tween/Animatable.h"

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.viewcontroller.VCMain"));
    return log;
}

// Turns an animation into a promise; null gives a resolved one, so a step with nothing to play
// does not stall the chain.
orvane::Promise<void> played(const std::shared_ptr<rt::Animatable>& animation) {
    if (!animation)
        return orvane::Promise<void>::resolvedWith();
    return orvane::Promise<bool>::delayTween(animation, true).then([](bool) {});
}

} // namespace

VCMain::~VCMain() = default;

// Null when the app's UI is of another kind; callers test it before use.
orvane::MiniGameUI* VCMain::host() const {
    return dynamic_cast<orvane::MiniGameUI*>(cmain->ui.get());
}

void VCMain::init() {
    // The HUD marks a finished init(), so a second call does nothing. The early return below
    // leaves it empty, and a later call can try again.
    if (vui_)
        return;
    orvane::MiniGameUI* ui = host();
    const auto root = ui ? ui->root() : nullptr;
    if (!root || !std::dynamic_pointer_cast<Match3Theme>(cmain->themeM3)) {
        log().warn("init: no display or no match-3 theme; no main screen");
        return;
    }
    const auto& layer = root->layerViews;
    std::shared_ptr<Player> player = cmain->player;
    if (!player && cmain->member)
        cmain->member->me();
    // Read again because asking for the member can create the player; it may still be null.
    player = cmain->player;

    vtrack = cmain->createVTrack();
    vtrack->setupTrack(player, cmain->ctrack ? cmain->ctrack->getTrack() : nullptr);
    layer->addChild(vtrack.view());

    vui_ = std::make_shared<VUI>(cmain);
    VUI::Data data;
    data.player = player;
    // The click handlers capture the app and look its controllers up at each click, so a
    // controller made or replaced after this point is still found.
    CMain* app = cmain;
    data.livesFn = [app] { return app->vcplayer ? app->vcplayer->showLives() : orvane::Promise<void>::resolvedWith(); };
    data.premiumFn = [app] {
        return app->cpayments ? app->cpayments->showPayments() : orvane::Promise<void>::resolvedWith();
    };
    data.playFn = [app]() -> orvane::Promise<void> {
        auto tasks = [app] {
            return app->vctasks ? app->vctasks->showTaskList() : orvane::Promise<void>::resolvedWith();
        };
        // A paragraph deleted in the editor has no chapter left to replay.
        if (CMain::IS_EDITOR && app->editorModifier && app->vcstory)
            if (auto paragraph = app->editorModifier->selectedParagraph(); paragraph && paragraph->chapter)
                return app->vcstory->skipTo(paragraph).then(tasks);
        return tasks();
    };
    vui_->setup(data);
    // The order of adding is the order of drawing: the HUD lies over the track, and the dialogue,
    // added next, over both.
    layer->addChild(vui_);

    vdialogue = cmain->createVDialogue();
    vdialogue->setupPlayer(player);
    layer->addChild(vdialogue.view());

    // A non-zero WIDTH or HEIGHT wins over the UI's own size, each on its own. The views are
    // placed here once, without waiting for a resize signal.
    resize(WIDTH ? WIDTH : ui->width(), HEIGHT ? HEIGHT : ui->height());
    // The listener captures this, so dispose() has to remove it; the id keeps it from being added
    // twice.
    if (!resized_)
        resized_ = ui->signalResized().add([this](double width, double height) { resize(width, height); });
}

void VCMain::resize(double width, double height) {
    const orvane::Spacing safe = cmain->getSpacing();
    if (vtrack)
        vtrack.view()->resize(width, height);
    if (vdialogue)
        vdialogue.view()->resize(width, height);
    if (vui_) {
        // Track and dialogue fill the screen, but the HUD keeps inside the safe area: for a height
        // of 1000 with 40 above and 20 below, it starts at 40 and is 940 high.
        vui_->setY(safe.paddingT);
        vui_->resize(width, height - safe.paddingT - safe.paddingB);
    }
}

void VCMain::showTrack() {
    for (const auto& view : {vtrack.view(), vdialogue.view()})
        if (view)
            view->setVisible(true);
    if (vui_) {
        vui_->setVisible(true);
        // A HUD faded out by showDialogue() is left at alpha 0, so being visible is not enough.
        vui_->setAlpha(1);
    }
}

std::shared_ptr<rt::DisplayObject> VCMain::gameView() const {
    // IVGame is cast across to its display object; a game that is not one gives null and is
    // neither added nor removed.
    return std::dynamic_pointer_cast<rt::DisplayObject>(vgame);
}

void VCMain::removeGame() {
    const auto view = gameView();
    // Cleared before the view is disposed, so code that runs during the removal finds no current
    // game; the local pointer keeps the view alive until then.
    vgame.reset();
    if (view)
        view->removeFromParent(true);
}

orvane::Promise<void> VCMain::showGame(std::shared_ptr<IVGame> shown) {
    for (const auto& view : {vtrack.view(), vdialogue.view()})
        if (view)
            view->setVisible(false);
    if (vui_)
        vui_->setVisible(false);
    // Showing the current game again must not dispose it, so only a different one, or null,
    // removes it.
    if (shown != vgame)
        removeGame();
    vgame = std::move(shown);
    if (const auto view = gameView()) {
        orvane::MiniGameUI* ui = host();
        if (const auto root = ui ? ui->root() : nullptr)
            root->layerViews->addChild(view);
    }
    return orvane::Promise<void>::resolvedWith();
}

orvane::Promise<void> VCMain::hideGame() {
    removeGame();
    // Without a track, before init() or after dispose(), there is nothing to bring back.
    if (vtrack)
        showTrack();
    return orvane::Promise<void>::resolvedWith();
}

orvane::Promise<void> VCMain::showDialogue() {
    std::weak_ptr<void> life = lifeToken();
    return played(vui_ ? vui_->hide() : nullptr).then([this, life] {
        // The fade can outlast this object, so the token is tested before any member is touched.
        // The dialogue is then looked up afresh, since it may have been dropped during the fade.
        if (life.expired())
            return orvane::Promise<void>::resolvedWith();
        return played(vdialogue ? vdialogue->show() : nullptr);
    });
}

orvane::Promise<void> VCMain::hideDialogue() {
    std::weak_ptr<void> life = lifeToken();
    return played(vdialogue ? vdialogue->hide() : nullptr).then([this, life] {
        // The HUD is tested here and not before the fade, because dispose() can drop it while the
        // dialogue is still closing.
        if (life.expired() || !vui_)
            return orvane::Promise<void>::resolvedWith();
        return played(vui_->show());
    });
}

orvane::Promise<void> VCMain::showCharacter(const std::string& character, const std::string& expression, bool isLeft,
                                            double position) {
    // One character view is kept and reused while the same character speaks, with just its
    // expression set anew. Another character's view is disposed and rebuilt, and isLeft counts
    // only when a view is created.
    if (vcharacter && vcharacter->character() != character) {
        vcharacter.view()->removeFromParent(true);
        vcharacter.reset();
    }
    if (!vcharacter) {
        // An app without a story has no character to show.
        if (!cmain->vcstory || !(vcharacter = cmain->vcstory->createVCharacter(isLeft)))
            return orvane::Promise<void>::resolvedWith();
    }
    // Above the dialogs and their dimmer, and above a board view added to the view layer since.
    if (orvane::MiniGameUI* ui = host())
        if (const auto root = ui->root(); root && vcharacter.view()->parent() != root->layerModal.get())
            root->layerModal->addChild(vcharacter.view());
    vcharacter.view()->setVisible(true);
    vcharacter->setupCharacter(character, expression);
    return played(vcharacter->playScreen(3, position));
}

orvane::Promise<void> VCMain::hideCharacter() {
    // The view is kept after hiding, ready for the next showCharacter().
    return played(vcharacter ? vcharacter->hideScreen() : nullptr);
}

IVUI* VCMain::vui() {
    return vui_.get();
}

void VCMain::dispose() {
    // The listener goes first, so no resize reaches the views while they are taken down.
    if (orvane::MiniGameUI* ui = host(); ui && resized_)
        ui->signalResized().remove(resized_);
    resized_ = 0;
    removeGame();
    for (const auto& view : {vcharacter.view(), vdialogue.view(), vtrack.view()})
        if (view)
            view->removeFromParent(true);
    vcharacter.reset();
    vdialogue.reset();
    vtrack.reset();
    if (vui_) {
        vui_->removeFromParent(true);
        // With the HUD pointer empty, init() can build the screen again.
        vui_.reset();
    }
}

} // namespace match3
