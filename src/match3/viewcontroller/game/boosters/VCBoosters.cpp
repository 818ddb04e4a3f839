/*
 * Plays the animations around a booster's use and runs the prompt that asks for its target cell.
 * getBoosterAnimation attaches an animation to the booster in vanimations on first need, later
 * plays find the same one there, and playPromptCancel or playAfterUse hands it back. promptBooster
 * loads the assets, starts the opening play, shows the prompt and keeps its promise in
 * promptBoosterPromise, where promptCancel can reach it. The continuations that use this object
 * test life_ first, since a load or a tween may end after the object is gone.
 */
#include "match3/viewcontroller/game/boosters/VCBoosters.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/BoosterKillLineHorizontal.h"
#include "match3/model/player/BoosterKillLineVertical.h"
#include "match3/model/player/BoosterKillOne.h"
#include "match3/model/player/BoosterMoves.h"
#include "match3/model/player/Collection.h"
#include "match3/view/game/animations/boosters/VAnimationBooster.h"
#include "match3/view/game/animations/boosters/VAnimationBoosterMoves.h"
#include "match3/view/game/animations/boosters/VAnimationBoosterTestKillOne.h"
#include "match3/view/game/boosters/VBoosterPrompt.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/player/VBooster.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/log/Log.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Reason.h"
#include "orvane/utils/TweenUtils.h"

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.viewcontroller.game.boosters.VCBoosters"));
    return log;
}

// Settles when the animation completes; at once for none or one of no length.
orvane::Promise<void> whenDone(const std::shared_ptr<rt::Animatable>& played, std::function<void()> after = nullptr) {
    // A finished or zero-length animation is settled here instead of waiting for a completion
    // callback. The after step still runs, so the caller's recycling happens on this path too.
    if (!played || played->totalTime() <= 0 || played->isComplete()) {
        if (after)
            after();
        return orvane::Promise<void>::resolvedWith();
    }
    orvane::Deferred<void> done;
    orvane::TweenUtils::onComplete(played, [done, after] {
        // Runs before the resolve, so whoever waits on the promise finds the animation already
        // detached.
        if (after)
            after();
        done.resolve();
    });
    return done.promise();
}

} // namespace

VCBoosters::VCBoosters(CGameRun& crun) : VCGameController<IVCBoosters>(crun) {
    // Three booster classes share one animation class, so these four registrations leave four
    // entries in vanimationClasses but two in vanimationMakers.
    registerAnimation<BoosterMoves, VAnimationBoosterMoves>();
    registerAnimation<BoosterKillOne, VAnimationBoosterTestKillOne>();
    registerAnimation<BoosterKillLineHorizontal, VAnimationBoosterTestKillOne>();
    registerAnimation<BoosterKillLineVertical, VAnimationBoosterTestKillOne>();
}

VCBoosters::~VCBoosters() = default;

std::vector<std::pair<std::type_index, VCBoosters::Maker>> VCBoosters::animationClasses() const {
    std::vector<std::pair<std::type_index, Maker>> out;
    for (const auto& [booster, anim] : vanimationClasses) {
        bool listed = false;
        // Several boosters can name the same animation class, so one already in the output is
        // skipped: the constructor's four registrations give two pairs. Their order is that of an
        // unordered map and must not be relied on.
        for (const auto& entry : out)
            listed = listed || entry.first == anim;
        const auto maker = vanimationMakers.find(anim);
        if (!listed && maker != vanimationMakers.end())
            out.emplace_back(anim, maker->second);
    }
    return out;
}

void VCBoosters::init() {
    VCGameController<IVCBoosters>::init();
    auto* app = dynamic_cast<CMain*>(crun->cmain);
    // Stays null when the app is not a CMain or its boosters controller is of another class;
    // createVBooster then makes no button.
    vcpurchase = app ? dynamic_cast<VCPlayerBoosters*>(app->vcboosters.get()) : nullptr;
}

std::shared_ptr<VBooster> VCBoosters::createVBooster(std::shared_ptr<Booster> booster) {
    if (!vcpurchase)
        return nullptr;
    VBooster::Data data;
    CGameRun* run = crun;
    // The button may outlive the run, so a click tests this weak pointer before it uses the raw
    // one. The run must be owned by a shared_ptr: otherwise the weak pointer is expired from the
    // start and each click is rejected as cancelled.
    std::weak_ptr<CGameRun> weak = crun->weak_from_this();
    data.clickFn = [run, weak](const std::shared_ptr<Booster>& clicked) {
        if (weak.expired() || !run->cboosters)
            return orvane::Promise<std::shared_ptr<Booster>>::rejectedWith("cancelled");
        return run->cboosters->tryBooster(clicked);
    };
    return vcpurchase->createVBooster(std::move(booster), true, std::move(data));
}

// Finds an owning pointer for a booster that came by reference, comparing addresses: first the one
// an attached animation holds, then the player's own list. The fallback owns nothing: it points at
// the booster and passes null tests, yet its use count is zero and it does not keep the booster
// alive.
std::shared_ptr<Booster> VCBoosters::shared(Booster& booster) const {
    for (const auto& [key, anim] : vanimations)
        if (key == &booster && anim->booster)
            return anim->booster;
    if (crun->cmain)
        for (const auto& held : crun->cmain->playerBoosters().all)
            if (held.get() == &booster)
                return held;
    // The booster outlives its use; the animation only refers to it.
    return std::shared_ptr<Booster>(std::shared_ptr<Booster>(), &booster);
}

std::shared_ptr<VAnimationBooster> VCBoosters::getBoosterAnimation(const std::shared_ptr<Booster>& booster) {
    if (!booster)
        return nullptr;
    if (auto found = vanimations.find(booster.get()); found != vanimations.end())
        return found->second;
    // Through the reference, typeid gives the booster's runtime class, so a subclass of a
    // registered booster needs an entry of its own.
    const Booster& kind = *booster;
    const auto entry = vanimationClasses.find(std::type_index(typeid(kind)));
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    if (entry == vanimationClasses.end() || !vgame)
        return nullptr;
    auto taken = vgame->getAnimation(entry->second, [&booster](VAnimation& anim) {
        if (auto* boosterAnim = dynamic_cast<VAnimationBooster*>(&anim))
            boosterAnim->setup(booster);
    });
    auto anim = std::dynamic_pointer_cast<VAnimationBooster>(taken);
    // What the screen gave is no booster animation, so it is returned and nothing is attached.
    if (!anim) {
        vgame->recycleAnimation(taken);
        return nullptr;
    }
    vanimations[booster.get()] = anim;
    return anim;
}

void VCBoosters::recycleBoosterAnimation(const std::shared_ptr<VAnimationBooster>& vanim) {
    if (!vanim)
        return;
    // Detached before it goes back to the screen, so that the next getBoosterAnimation for this
    // booster asks for one anew instead of finding one that may by then serve another. The erase
    // invalidates the iterator, hence the break.
    for (auto it = vanimations.begin(); it != vanimations.end(); ++it)
        if (it->second == vanim) {
            vanimations.erase(it);
            break;
        }
    if (auto* vgame = dynamic_cast<VGame*>(crun->vgame.get()))
        vgame->recycleAnimation(vanim);
}

orvane::Promise<void> VCBoosters::playPromptBegin(const std::shared_ptr<Booster>& booster, Cell* cell) {
    auto anim = getBoosterAnimation(booster);
    if (!anim)
        return orvane::Promise<void>::resolvedWith();
    return whenDone(anim->playPromptBegin(cell));
}

orvane::Promise<void> VCBoosters::playPromptCancel(const std::shared_ptr<Booster>& booster) {
    auto anim = getBoosterAnimation(booster);
    if (!anim)
        return orvane::Promise<void>::resolvedWith();
    std::weak_ptr<int> life = life_;
    // The callback holds its own reference to the animation, so the one that played is the one
    // recycled, whatever the map holds by then.
    return whenDone(anim->playPromptCancel(), [this, life, anim] {
        if (!life.expired())
            recycleBoosterAnimation(anim);
    });
}

orvane::Promise<void> VCBoosters::playBeforeUse(Booster& booster, Cell* cell, rt::DisplayObject* from) {
    auto anim = getBoosterAnimation(shared(booster));
    if (!anim)
        return orvane::Promise<void>::resolvedWith();
    return whenDone(anim->playBeforeUse(cell, from));
}

orvane::Promise<void> VCBoosters::playAfterUse(Booster& booster, rt::DisplayObject* from) {
    auto anim = getBoosterAnimation(shared(booster));
    if (!anim)
        return orvane::Promise<void>::resolvedWith();
    std::weak_ptr<int> life = life_;
    return whenDone(anim->playAfterUse(from), [this, life, anim] {
        if (!life.expired())
            recycleBoosterAnimation(anim);
    });
}

orvane::Promise<Cell*> VCBoosters::promptBooster(std::shared_ptr<Booster> booster) {
    // One prompt at a time: a second booster while the first is loading or shown would leave the
    // first unsettled with its animation attached.
    if (prompting_ || !booster)
        return orvane::Promise<Cell*>::rejectedWith("cancelled");
    // Set before the load starts, so the loading time is covered too. A refused call returns above
    // this line and leaves the running prompt's state alone.
    prompting_ = true;
    auto* app = dynamic_cast<CMain*>(crun->cmain);
    const std::shared_ptr<CAssets> assets = app ? app->cassets : nullptr;
    // Without an assets controller the load counts as done, and the prompt goes through the same
    // steps as with one.
    orvane::Promise<bool> load =
        assets ? assets->loadBoosterAnimation(*booster) : orvane::Promise<bool>::resolvedWith(true);
    std::weak_ptr<int> life = life_;
    return load
        .then([this, life, booster](bool) -> orvane::Promise<Cell*> {
            if (life.expired())
                return orvane::Promise<Cell*>::rejectedWith("cancelled");
            // The level ended during the load.
            if (!crun->cinput || !crun->cinput->enabled)
                return orvane::Promise<Cell*>::rejectedWith("cancelled");
            // The opening play and the prompt run side by side; the prompt does not wait for the
            // play to end.
            playPromptBegin(booster, crun->cinput->selectedCell).done();
            std::optional<orvane::Promise<Cell*>> shown = showPrompt(booster);
            if (!shown) {
                log().warn("promptBooster: no prompt on the game screen");
                // The opening play may already have attached an animation, and the rejection
                // handler below is not set up on this path, so the cancel is played here to give
                // it back.
                playPromptCancel(booster).done();
                return orvane::Promise<Cell*>::rejectedWith("cancelled");
            }
            orvane::Promise<Cell*> cells = *shown;
            promptBoosterPromise = cells;
            // A confirmed cell just hides the prompt and leaves the animation attached for the
            // booster's use; a rejection also plays the cancel, which recycles it. This is a side
            // branch: the caller gets the cells promise itself and does not wait for the cancel
            // play.
            cells
                .then(nullptr,
                      [this, life, booster](const orvane::Reason&) {
                          if (!life.expired())
                              playPromptCancel(booster).done();
                      })
                .always([this, life] {
                    if (!life.expired())
                        hidePrompt();
                });
            return cells;
        })
        .always([this, life, assets, booster] {
            // Reached on success and on failure alike, including a load that was rejected before
            // any prompt was shown.
            if (life.expired())
                return;
            if (assets)
                assets->unloadBoosterAnimation(*booster);
            // Reset after the unload call, so that a new prompt is not accepted before this one
            // has let go of its assets.
            promptBoosterPromise.reset();
            prompting_ = false;
        });
}

std::optional<orvane::Promise<Cell*>> VCBoosters::showPrompt(const std::shared_ptr<Booster>& booster) {
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    auto prompt = vgame ? std::dynamic_pointer_cast<VBoosterPrompt>(vgame->vboosterPrompt) : nullptr;
    if (!prompt)
        return std::nullopt;
    prompt->setup({crun, booster});
    prompt->playShow();
    return prompt->cellPromise();
}

void VCBoosters::hidePrompt() {
    auto* vgame = dynamic_cast<VGame*>(crun->vgame.get());
    if (auto prompt = vgame ? std::dynamic_pointer_cast<VBoosterPrompt>(vgame->vboosterPrompt) : nullptr)
        prompt->playHide();
}

void VCBoosters::promptCancel() {
    if (!promptBoosterPromise)
        return;
    // Copied out and cleared before the cancel, so a handler that runs during it finds no prompt
    // waiting, and a second promptCancel does nothing. Hiding the prompt and recycling the
    // animation follow from the rejection, in the handlers set by promptBooster.
    const orvane::Promise<Cell*> waiting = *promptBoosterPromise;
    promptBoosterPromise.reset();
    waiting.cancel("cancelled");
}

} // namespace match3
