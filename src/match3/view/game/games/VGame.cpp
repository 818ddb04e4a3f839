/*
 * Assembles the screen of a running level and plays what the run asks of it. setup has to come
 * first: it copies the record, registers the animation pools and adds the parts from the bottom
 * up. A part whose theme, maker or controller is absent is left out, so later methods test for
 * their part before using it. Animations circulate between their pool and the screen: getAnimation
 * prepares one, playAnimation runs it and recycleAnimation hides it and gives it back. The resize,
 * options and animation callbacks hold the screen weakly, as they can fire after it is gone.
 */
#include "match3/view/game/games/VGame.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/moves/Move.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/model/game/objectives/ObjectiveLimit.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Collection.h"
#include "match3/view/game/boosters/VBoosterPrompt.h"
#include "match3/view/game/boosters/VBoosters.h"
#include "match3/view/game/games/layouts/LayoutVGameSmartphone.h"
#include "match3/view/game/games/messages/VGameMessage.h"
#include "match3/view/game/games/messages/VGameMessageObjectives.h"
#include "match3/view/game/games/messages/VGameMessageSuccess.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/view/game/grids/BoardTouchListener.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/view/game/grids/VGridLayers.h"
#include "match3/view/game/objectives/VObjective.h"
#include "match3/view/game/objectives/VObjectiveCoins.h"
#include "match3/view/game/objectives/VObjectives.h"
#include "match3/view/game/objectives/limits/VObjectiveLimit.h"
#include "match3/view/game/objectives/scores/VObjectiveScoreOptional.h"
#include "match3/view/player/VBooster.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/game/boosters/VCBoosters.h"
#include "match3/viewcontroller/game/objectives/VCObjectives.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Reason.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/FrameListener.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace match3 {

namespace {

// The run's frames while the screen is on the stage.
class ScreenFrameListener : public IFrameListener {
public:
    // Wraps the scene library's frame listener in the interface that createFrameListener has to
    // return.
    ScreenFrameListener(const std::shared_ptr<rt::DisplayObject>& screen, std::function<void(double)> onFrame)
        : listener_(screen, std::move(onFrame)) {}
    void dispose() override { listener_.dispose(); }

private:
    orvane::FrameListener listener_;
};

} // namespace

VGame::VGame(CGameRun& crun) : VGameContainer(crun) {}

VGame::~VGame() {
    // Covers a screen destroyed without dispose; after dispose the function is empty and nothing
    // is done.
    if (unfollow_)
        unfollow_();
}

void VGame::setup(VGameData& record) {
    // The stored game marks the screen as set up, so a second call throws before it changes the
    // record or adds parts twice.
    if (game)
        throw std::logic_error("VGame.setup: set up already");
    // Has to precede the copy: record_ goes to the board window in addVGrid and must already name
    // this screen.
    record.vgame = this;
    record_ = record;
    game = record.game;
    grid = record.grid;
    optionsFn = record.optionsFn;
    vcobjectives = record.vcobjectives;
    // Before the level starts; a subclass's pools too.
    registerAnimations();
    addParts();
}

void VGame::addParts() {
    addVBackground();
    addVGrid();
    addVObjectives();
    addVBoosters();
    addVOptions();
    addVBoosterPrompt();
}

void VGame::addVGrid() {
    vgrid = std::make_shared<VGrid>(*crun);
    vgrid->setup(record_);
    addChild(vgrid);
    vanimations = std::make_shared<rt::DisplayObjectContainer>();
    vanimations->setName("vanimations");
    // Touches have to pass through to the board beneath while an animation covers it.
    vanimations->setTouchable(false);
    addChild(vanimations);
}

void VGame::addVObjectives() {
    auto* m3 = dynamic_cast<Match3Theme*>(theme.get());
    if (m3 && Match3Theme::viewMakers().objectives) {
        vobjectives = m3->createVObjectivesGame(*crun);
        addChild(vobjectives);
    }
    // The move counter goes above the score bar: the edition's counter sits inside the score ring.
    auto* vc = dynamic_cast<VCObjectives*>(vcobjectives);
    // The score and limit items need the controller and their own objective but not the panel
    // above, so they can appear without it.
    if (vc && game && game->objectiveScore) {
        vobjectiveScore = vc->createVObjective(*game->objectiveScore);
        if (vobjectiveScore)
            addChild(vobjectiveScore);
    }
    if (vc && game && game->objectiveLimit) {
        vobjectiveLimit = vc->createVObjective(*game->objectiveLimit);
        if (vobjectiveLimit)
            addChild(vobjectiveLimit);
    }
}

void VGame::addVBoosters() {
    auto* vc = dynamic_cast<VCBoosters*>(crun->vcboosters.get());
    if (!vc || !vc->vcpurchase || !crun->cmain)
        return;
    auto row = std::make_shared<VBoosters>(*crun);
    // Set before the row is set up, so that it has its gap from the start.
    row->spacing.gap = boostersGap;
    row->setup(crun->cmain->playerBoosters());
    vboosters = row;
    addChild(row);
}

void VGame::addVBoosterPrompt() {
    auto* m3 = dynamic_cast<Match3Theme*>(theme.get());
    // A theme whose assets are not in yet has no buttons to make.
    if (!m3 || !m3->cmain || !m3->buttonSettings || !Match3Theme::viewMakers().boosterPrompt)
        return;
    auto prompt = m3->createBoosterPrompt();
    if (!prompt)
        return;
    prompt->vgame = this;
    prompt->setVisible(false);
    vboosterPrompt = prompt;
    addChild(prompt);
}

void VGame::registerAnimations() {
    if (auto* vc = dynamic_cast<VCBoosters*>(crun->vcboosters.get()))
        for (const auto& [clazz, make] : vc->animationClasses())
            registerAnimationClass(clazz, make);
}

void VGame::registerAnimationClass(std::type_index clazz, std::function<std::shared_ptr<VAnimation>()> make,
                                   std::size_t size) {
    // Replacing a pool does not strand animations that are still playing: recycleAnimation looks
    // the pool up by class again, so they go into the new one.
    animationPools[clazz] = std::make_shared<AnimationPool>(AnimationPool::Factory(std::move(make)), size);
}

std::shared_ptr<rt::Animatable> VGame::playScore(unsigned scoreDelta) {
    // Only the optional score item can play points; with another kind of item the cast fails and
    // the result is null.
    auto* score = dynamic_cast<VObjectiveScoreOptional*>(vobjectiveScore.get());
    return score ? score->playScore(scoreDelta) : nullptr;
}

std::shared_ptr<rt::Animatable> VGame::playExtendLimit(unsigned units, rt::DisplayObject* from) {
    auto* limit = dynamic_cast<VObjectiveLimit*>(vobjectiveLimit.get());
    if (!limit)
        return nullptr;
    // The bare pointer is turned into a shared one here, so a display passed in must already be
    // owned by a shared pointer.
    return limit->playExtend(units, from ? from->shared_from_this() : nullptr);
}

orvane::Promise<void> VGame::playMessage(const std::shared_ptr<VGameMessage>& message, double time) {
    if (!message)
        return orvane::Promise<void>::resolvedWith();
    // The message needs its skip handler at setup, before the timeline exists. The handler
    // therefore reads this shared slot, which is filled once the timeline is made. The slot is
    // weak, so the handler does not keep the timeline alive, and a skip before it is filled or
    // after the end does nothing.
    auto sequence = std::make_shared<std::weak_ptr<rt::Timeline>>();
    VGameMessage::Data data;
    data.crun = crun;
    data.game = game;
    data.vgame = this;
    data.skipFn = [sequence] {
        if (auto line = sequence->lock(); line && !line->isComplete())
            line->finish();
    };
    message->setup(data);
    auto line = orvane::TweenUtils::queue(message->playShow(), orvane::TweenUtils::wait(time), message->playHide());
    *sequence = line;
    orvane::Deferred<void> done;
    orvane::TweenUtils::onComplete(line, [done] { done.resolve(); });
    return done.promise();
}

orvane::Promise<void> VGame::playMessageObjectives() {
    auto* m3 = dynamic_cast<Match3Theme*>(theme.get());
    // A resolved promise lets the caller go on as if the banner had been shown.
    if (!m3 || !m3->cmain || !Match3Theme::viewMakers().gameMessageObjectives)
        return orvane::Promise<void>::resolvedWith();
    return playMessage(m3->createGameMessageObjectives());
}

orvane::Promise<void> VGame::playSuccessObjectives() {
    auto* m3 = dynamic_cast<Match3Theme*>(theme.get());
    // Without a banner the coins are credited at once.
    if (!m3 || !m3->cmain || !Match3Theme::viewMakers().gameMessageSuccess)
        return playCreditCoins();
    // The screen can go away while the banner plays. The weak pointer is tested before the bare
    // one is used, and a screen that is gone resolves without a credit.
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    const auto credit = [weak, this]() -> orvane::Promise<void> {
        if (weak.expired())
            return orvane::Promise<void>::resolvedWith();
        return playCreditCoins();
    };
    return playMessage(m3->createGameMessageSuccess()).then(credit, [credit](const orvane::Reason&) {
        return credit();
    });
}

// Objectives are matched by address, so an equal copy finds nothing. The limit and coin items are
// tested first because they stand outside the panel, which is asked last; the coin item exists
// only once playCreditCoins has made it.
VObjective* VGame::getVObjectiveByObjective(const Objective& objective) const {
    auto* limit = dynamic_cast<VObjective*>(vobjectiveLimit.get());
    if (limit && limit->objective == &objective)
        return limit;
    auto* coins = dynamic_cast<VObjective*>(vobjectiveCoins.get());
    if (coins && coins->objective == &objective)
        return coins;
    auto* panel = dynamic_cast<VObjectives*>(vobjectives.get());
    return panel ? panel->getVObjectiveByObjective(&objective) : nullptr;
}

orvane::Promise<void> VGame::playCreditCoins() {
    auto* vc = dynamic_cast<VCObjectives*>(vcobjectives);
    if (!vc || !game || !game->objectiveCoins)
        return orvane::Promise<void>::resolvedWith();
    auto counter = std::dynamic_pointer_cast<VObjectiveCoins>(vc->createVObjective(*game->objectiveCoins));
    if (!counter)
        return orvane::Promise<void>::resolvedWith();
    // Stored before the flight starts, so that the layout and getVObjectiveByObjective can find
    // the counter while it plays.
    vobjectiveCoins = counter;
    // Rounding down keeps the left edge on a whole unit: a width of 751 and a counter of 200 give
    // 275, not 275.5.
    counter->setPosition(std::floor((w() - orvane::Container::getWidth(*counter)) / 2), 0.8 * h());
    addChild(counter);
    // The start point is converted to stage coordinates, as the counter has its own origin.
    const rt::Point centre = localToGlobal({std::floor(w() / 2), std::floor(h() / 2)});
    auto credit = counter->playIntialCollect(centre, game->objectiveCoins->coins);
    orvane::Deferred<void> done;
    orvane::TweenUtils::onComplete(credit, [done] { done.resolve(); });
    return done.promise();
}

void VGame::addVOptions() {
    // A theme whose assets are not in yet has no buttons to make.
    auto* m3 = dynamic_cast<Match3Theme*>(theme.get());
    if (!m3 || !m3->buttonSettings)
        return;
    voptions = m3->createGameOptionsButton();
    if (!voptions)
        return;
    // The screen owns the button and the button owns this handler, so a strong pointer here would
    // keep all of them alive for good.
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    voptions->click = [weak, this]() -> orvane::Promise<void> {
        if (weak.expired())
            return orvane::Promise<void>::resolvedWith();
        return onOptions();
    };
    addChild(voptions);
}

orvane::Promise<void> VGame::onOptions() {
    if (!optionsFn)
        return {};
    return optionsFn();
}

void VGame::resize(double width, double height) {
    if (disposed_)
        return;
    // The base class takes the new size first, so that the layout places the parts by it and not
    // by the old one.
    VGameContainer::resize(width, height);
    getLayout().update(true);
}

orvane::Layout& VGame::getLayout() {
    // A layout that a subclass has already put into layout_ is kept.
    if (!layout_)
        layout_ = std::make_shared<LayoutVGameSmartphone>(this);
    return *layout_;
}

orvane::Spacing VGame::getSpacing() const {
    // Without the application's controller the margins are those of a default Spacing.
    const auto* app = dynamic_cast<const CMain*>(crun->cmain);
    return app ? app->getSpacing() : orvane::Spacing();
}

void VGame::followResize(rt::Signal<double, double>& signal, std::weak_ptr<void> signalOwner) {
    // The earlier subscription is dropped first, so the screen follows one signal at a time.
    if (unfollow_)
        unfollow_();
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    const rt::SlotId id = signal.add([weak](double width, double height) {
        if (auto self = weak.lock())
            static_cast<VGame&>(*self).resize(width, height);
    });
    // The signal is held by reference, so its owner is checked before it is touched. The pointer
    // passed in has to belong to whatever keeps the signal alive: an empty one counts as expired,
    // and the slot would then not be removed.
    unfollow_ = [&signal, id, signalOwner] {
        if (!signalOwner.expired())
            signal.remove(id);
    };
}

void VGame::dispose() {
    if (disposed_)
        return;
    // Set before anything is torn down, so a resize or a second dispose arriving in the middle
    // returns at once.
    disposed_ = true;
    if (unfollow_) {
        unfollow_();
        // Cleared so that the destructor does not remove the slot a second time.
        unfollow_ = nullptr;
    }
    VGameContainer::dispose();
}

std::shared_ptr<VAnimation> VGame::getAnimation(std::type_index clazz, const std::function<void(VAnimation&)>& setup) {
    const auto found = animationPools.find(clazz);
    if (found == animationPools.end())
        throw std::logic_error(std::string("playAnimation: register animation first ") + clazz.name());
    std::shared_ptr<VAnimation> anim = found->second->getObject();
    // An object that comes back from the pool with its run still set skips this step.
    if (!anim->crun)
        anim->init(*crun, this);
    if (const std::shared_ptr<rt::DisplayObject>& shown = anim->display) {
        // Recycling hides a display but leaves it in its layer, so it is added only while it has
        // no parent. Grid animations go to the board's foreground layer, the others, or all when
        // there is no board, to vanimations.
        if (!shown->parent()) {
            if (anim->isOnGrid && vgrid)
                vgrid->vgridLayers->layerForeground->addChild(shown);
            else if (vanimations)
                vanimations->addChild(shown);
        }
        shown->setVisible(true);
    }
    // The caller's set-up runs last, so it works on an initialised animation already in its layer
    // and can override its visibility.
    if (setup)
        setup(*anim);
    return anim;
}

std::shared_ptr<rt::Animatable> VGame::playAnimation(std::type_index clazz,
                                                     const std::function<void(VAnimation&)>& setup) {
    std::shared_ptr<VAnimation> anim = getAnimation(clazz, setup);
    std::shared_ptr<rt::Animatable> tween = anim->play();
    // With no tween there is no end to wait for, so the animation goes back to its pool now.
    if (!tween) {
        recycleAnimation(anim);
        return nullptr;
    }
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    // The handler holds the animation strongly, which keeps it alive until the tween ends, but the
    // screen only weakly. If the screen has gone by then, the animation is not recycled and is
    // released with the handler. After completion the same object may be handed out for another
    // play, so callers should not keep it.
    orvane::TweenUtils::onComplete(tween, [weak, this, anim] {
        if (!weak.expired())
            recycleAnimation(anim);
    });
    return tween;
}

void VGame::recycleAnimation(const std::shared_ptr<VAnimation>& anim) {
    if (!anim)
        return;
    // Cleaned and hidden before it returns to the pool, because the next getAnimation may take it
    // straight away.
    anim->cleanup();
    if (anim->display)
        anim->display->setVisible(false);
    // typeid on a reference gives the object's actual class. A maker registered under one class
    // but returning a subclass would have its objects looked up under the subclass, and without a
    // pool for that they are not kept.
    const VAnimation& object = *anim;
    const auto found = animationPools.find(std::type_index(typeid(object)));
    if (found != animationPools.end())
        found->second->giveObject(anim);
}

rt::Rectangle VGame::getTutorialZone(double left, double top, double width, double height) const {
    if (!vgrid)
        return {};
    // Cell counts become board coordinates through the pitch: with a pitch of 70, left 2, top 1,
    // width 3 and height 1 give corners (140, 70) and (350, 140). Both are then converted to the
    // stage, so the board's place and scale are included.
    const double pitch = VGrid::pitch();
    const rt::Point a = vgrid->localToGlobal({left * pitch, top * pitch});
    const rt::Point b = vgrid->localToGlobal({(left + width) * pitch, (top + height) * pitch});
    // Taking the smaller corner and absolute differences keeps the size from going negative, even
    // if the conversion swaps the corners.
    return rt::Rectangle{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::shared_ptr<rt::DisplayObject> VGame::getTutorialObjective(const Objective& objective) const {
    VObjective* item = getVObjectiveByObjective(objective);
    return item ? item->shared_from_this() : nullptr;
}

std::shared_ptr<rt::DisplayObject> VGame::getTutorialBooster(const Booster& booster) const {
    // The bar's buttons are found by what they hold, whatever the bar's own class.
    std::vector<std::shared_ptr<rt::DisplayObject>> open;
    if (vboosters)
        open.push_back(vboosters);
    while (!open.empty()) {
        const auto object = open.back();
        open.pop_back();
        // Boosters are compared by type, so the argument need not be the very object the button
        // holds.
        if (const auto button = std::dynamic_pointer_cast<VBooster>(object))
            if (button->booster && button->booster->type == booster.type)
                return button;
        // Children are pushed from last to first, so the first is popped next: A, B, C go in as C,
        // B, A. The search thus runs depth first in child order and returns the first matching
        // button.
        if (const auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(object))
            for (int i = container->numChildren(); i-- > 0;)
                open.push_back(container->getChildAt(i));
    }
    return nullptr;
}

void VGame::playHighlightedMove(const Move& move) {
    if (!vgrid)
        return;
    // Empty entries and gems that have no view on the board are skipped.
    for (const std::shared_ptr<Gem>& gem : move.gems)
        if (VGem* view = gem ? vgrid->getVGemByGem(*gem) : nullptr)
            view->playHighlighted();
}

void VGame::hideHighlightedMove(const Move& move) {
    if (!vgrid)
        return;
    // Views are looked up anew, so a gem that has lost its view since the hint began is passed
    // over.
    for (const std::shared_ptr<Gem>& gem : move.gems)
        if (VGem* view = gem ? vgrid->getVGemByGem(*gem) : nullptr)
            view->stopHighlighted();
}

IVGrid& VGame::getVGrid() {
    // The result is a reference and cannot stand for a missing board, so this throws until
    // addVGrid has run.
    if (!vgrid)
        throw std::logic_error("VGame: not set up");
    return *vgrid;
}

std::unique_ptr<IFrameListener> VGame::createFrameListener(std::function<void(double)> onFrame) {
    // shared_from_this requires the screen to be owned by a shared pointer when this is called.
    return std::make_unique<ScreenFrameListener>(shared_from_this(), std::move(onFrame));
}

std::shared_ptr<ITouchSource> VGame::createTouchSource() {
    if (!vgrid || !vgrid->touchTarget)
        throw std::logic_error("VGame.createTouchSource: not set up");
    return std::make_shared<BoardTouchListener>(vgrid->touchTarget);
}

} // namespace match3
