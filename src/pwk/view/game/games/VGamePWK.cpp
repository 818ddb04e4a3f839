/*
 * Builds the playing screen on top of the engine's and stages the end of a won level. Pictures may
 * be missing, and then the part that needs them is left out. The end runs through promises:
 * playSuccessObjectives brings the hero in, playCreditCoins makes the coin counter and keeps it in
 * vobjectiveCoins, and playSuccessFinal shows that same counter again and sends the hero off after
 * a tap. playCreditCoins therefore has to come before playSuccessFinal if the counter is to be
 * seen there. Callbacks that touch the view later check a weak pointer first.
 */
#include "pwk/view/game/games/VGamePWK.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/view/game/animations/boosters/VAnimationBoosterMoves.h"
#include "match3/view/game/objectives/VObjectiveCoins.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/VCMain.h"
#include "match3/viewcontroller/game/objectives/VCObjectives.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Reason.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/display/NextTap.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/textures/ScaleGridTexture.h"
#include "orvane/utils/TweenUtils.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterButcherKnife.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterFork.h"
#include "pwk/view/game/animations/boosters/VAnimationBoosterRollingPin.h"
#include "pwk/view/game/games/layouts/LayoutVGameSmartphonePWK.h"
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace pwk {

using orvane::Container;
using orvane::Promise;

namespace {

// Visible, from the alpha it has to 1.
std::shared_ptr<rt::Tween> fadeIn(const std::shared_ptr<rt::DisplayObject>& shown, double time) {
    auto tween = rt::Tween::to(shown, time, {{"alpha", 1}});
    // Made visible when the tween starts, not when it is built, so a fade placed late in a
    // timeline shows nothing early. The weak pointer keeps the callback from holding the object
    // alive.
    return orvane::TweenUtils::onStart(tween, [weak = std::weak_ptr<rt::DisplayObject>(shown)] {
        if (auto live = weak.lock())
            live->setVisible(true);
    });
}

// To alpha 0, then invisible.
std::shared_ptr<rt::Tween> fadeOut(const std::shared_ptr<rt::DisplayObject>& shown, double time) {
    auto tween = rt::Tween::to(shown, time, {{"alpha", 0}});
    return orvane::TweenUtils::onComplete(tween, [weak = std::weak_ptr<rt::DisplayObject>(shown)] {
        if (auto live = weak.lock())
            live->setVisible(false);
    });
}

} // namespace

VGamePWK::VGamePWK(match3::CGameRun& crun) : VGameMatch3(crun) {
    boostersGap = 50;
}

VGamePWK::~VGamePWK() = default;

orvane::Layout& VGamePWK::getLayout() {
    // Made on first use and kept, so later calls get the same layout.
    if (!layout_)
        layout_ = std::make_shared<LayoutVGameSmartphonePWK>(this);
    return *layout_;
}

std::shared_ptr<rt::Texture> VGamePWK::getMainTexture(const std::string& name) const {
    return cassets ? cassets->getMainTexture(name) : nullptr;
}

std::shared_ptr<rt::Texture> VGamePWK::getGameBackground() const {
    return cassets ? cassets->getGameBackground() : nullptr;
}

std::shared_ptr<orvane::Image> VGamePWK::createBar() const {
    auto texture = getMainTexture("game_header_background");
    if (!texture)
        return nullptr;
    auto bar = std::make_shared<orvane::Image>(texture);
    // Only the columns from 230 to 253 stretch sideways, which keeps the bar's two ends in shape
    // at any width. The grid starts at row 0 and is as tall as BAR_HEIGHT.
    bar->setGridTexture(std::make_shared<orvane::ScaleGridTexture>(texture, rt::Rectangle{230, 0, 23, BAR_HEIGHT}));
    bar->setPivotX(0);
    bar->setPivotY(0);
    bar->setTouchable(false);
    return bar;
}

void VGamePWK::addVBackground() {
    auto texture = getGameBackground();
    if (!texture)
        return;
    auto background = std::make_shared<orvane::Image>(texture);
    background->setPivotX(0);
    background->setPivotY(0);
    background->setTouchable(false);
    vbackground = background;
    // Index 0 puts the picture behind whatever the screen already holds.
    addChildAt(background, 0);
}

void VGamePWK::addVObjectives() {
    // The bar is added before the base adds the panel, so it is drawn behind it. addVBoosters
    // keeps the same order.
    vheaderBackground = createBar();
    if (vheaderBackground)
        addChild(vheaderBackground);
    VGameMatch3::addVObjectives();
}

void VGamePWK::addVBoosters() {
    vboostersBackground = createBar();
    if (vboostersBackground) {
        // With the pivot at the top, the negative scale flips the bar and makes it reach upwards
        // from its y. The layout and playCreditCoins both count on this.
        vboostersBackground->setScaleY(-1);
        addChild(vboostersBackground);
    }
    VGameMatch3::addVBoosters();
}

void VGamePWK::registerAnimations() {
    VGameMatch3::registerAnimations();
    registerAnimation<VAnimationBoosterFork>();
    registerAnimation<match3::VAnimationBoosterMoves>();
    registerAnimation<VAnimationBoosterButcherKnife>();
    registerAnimation<VAnimationBoosterRollingPin>();
}

void VGamePWK::showCharacter(const std::string& expression) {
    // Both casts give null when the run has no such app or main view controller, and then no hero
    // is shown. hideCharacter works the same way.
    auto* app = dynamic_cast<match3::CMain*>(crun->cmain);
    if (auto* vcmain = app ? dynamic_cast<match3::VCMain*>(&app->vcmain()) : nullptr)
        vcmain->showCharacter("hero", expression, true).done();
}

void VGamePWK::hideCharacter() {
    auto* app = dynamic_cast<match3::CMain*>(crun->cmain);
    if (auto* vcmain = app ? dynamic_cast<match3::VCMain*>(&app->vcmain()) : nullptr)
        vcmain->hideCharacter().done();
}

Promise<void> VGamePWK::playMessageObjectives() {
    showCharacter("normal");
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    // always runs whether the banner ends well or not, so the hero does not stay behind after a
    // skipped banner.
    return VGameMatch3::playMessageObjectives().always([weak, this] {
        if (!weak.expired())
            hideCharacter();
    });
}

Promise<void> VGamePWK::playSuccessObjectives() {
    // Nothing here hides the hero again; that happens after the tap in playSuccessFinal.
    showCharacter("win");
    return VGameMatch3::playSuccessObjectives();
}

Promise<void> VGamePWK::playCreditCoins() {
    auto* vc = dynamic_cast<match3::VCObjectives*>(vcobjectives);
    // With nothing to credit the promise is already resolved, so whoever waits for it goes
    // straight on.
    if (!vc || !game || !game->objectiveCoins)
        return Promise<void>::resolvedWith();
    auto counter = std::dynamic_pointer_cast<match3::VObjectiveCoins>(vc->createVObjective(*game->objectiveCoins));
    if (!counter)
        return Promise<void>::resolvedWith();
    vobjectiveCoins = counter;
    const double counterHeight = Container::getHeight(*counter);
    // Without a footer the counter stands 20 above the bottom edge, less half its own height: 1920
    // high with a counter of 100 gives 1920 − 20 − 50 = 1850.
    double y = h() - 20 - std::floor(counterHeight / 2);
    if (vboostersBackground) {
        // The footer is drawn upwards from its y.
        const double footerHeight = std::abs(vboostersBackground->height());
        // Centred in the footer, then raised by 20. A footer at y 1970 and 244 high with a counter
        // of 100 gives 1970 − 244 + 72 − 20 = 1778.
        y = vboostersBackground->y() - footerHeight + std::floor((footerHeight - counterHeight) / 2) - 20;
    }
    counter->setPosition(std::floor((w() - Container::getWidth(*counter)) / 2), y);
    counter->setVisible(false);
    counter->setAlpha(0);
    addChild(counter);
    // Taken in global coordinates, because the flight is made by the counter, whose own
    // coordinates differ from this view's.
    const rt::Point centre = localToGlobal({std::floor(w() / 2), std::floor(h() / 2)});
    const std::uint32_t coins = game->objectiveCoins->coins;
    std::weak_ptr<match3::VObjectiveCoins> weakCounter = counter;
    auto line = std::make_shared<rt::Timeline>();
    // The steps are appended, so they follow one another: the boosters fade out for 0.3 s, the
    // counter fades in for 0.3 s, then the coins fly. Without boosters the counter starts at once.
    if (vboosters)
        line->append(fadeOut(vboosters, 0.3));
    line->append(fadeIn(counter, 0.3));
    orvane::Deferred<void> done;
    // The flight is made when its turn comes, from where the counter stands then.
    line->appendCall([weakCounter, centre, coins, done] {
        auto live = weakCounter.lock();
        // A counter that has gone still resolves the promise; otherwise the end of the level would
        // wait for a flight that never starts.
        if (!live) {
            done.resolve();
            return;
        }
        auto credit = live->playIntialCollect(centre, coins);
        // The promise resolves when the flight ends, which is later than the end of this timeline.
        orvane::TweenUtils::onComplete(credit, [done] { done.resolve(); });
    });
    rt::Loop::current().juggler().add(line);
    return done.promise();
}

Promise<void> VGamePWK::playSuccessFinal() {
    const double W = w(), H = h();
    // Added first, so the animation, the text and the counter that follow lie over the darkening.
    vendBackground = std::make_shared<rt::Quad>(W, H, 0x000000);
    vendBackground->setAlpha(0);
    addChild(vendBackground);

    double animLength = 0;
    // The board pack's, through the edition's gem view-controller when the run has one.
    std::shared_ptr<const rt::SkeletonData> data = VCGemPWK::gridSkeletalOf(*crun, "end_level");
    // The app's own assets are asked only when the run's board pack has no such skeleton. With
    // neither, the scene goes on without the animation and animLength stays 0.
    if (!data && cassets)
        data = cassets->getGridSkeletal("end_level");
    if (data) {
        auto asset = std::make_shared<orvane::SkeletalAsset>(std::string(), std::move(data), std::nullopt);
        vendAnim = std::make_shared<orvane::SkeletalAnimation>(asset, nullptr);
        vendAnim->setPosition(std::floor(W / 2), std::floor(H / 2));
        vendAnim->setTouchable(false);
        vendAnim->setEnabled(true);
        addChild(vendAnim);
        animLength = vendAnim->getDuration("anim");
    }

    auto* m3 = dynamic_cast<match3::Match3Theme*>(theme.get());
    if (m3 && m3->cmain) {
        vendContinue = m3->createObjectivesCompleteContinueText();
        if (vendContinue) {
            vendContinue->setText(m3->cmain->lang.t("lib.general.tapToContinue"));
            // Placed after the text is set, since centring needs the width of the translated
            // words.
            vendContinue->setPosition(std::floor((W - Container::getWidth(*vendContinue)) / 2), 0.9 * H);
            vendContinue->setVisible(false);
            vendContinue->setAlpha(0);
            vendContinue->setTouchable(false);
            addChild(vendContinue);
        }
    }

    // The counter is still shown from playCreditCoins. It is hidden, moved to 0.65 of the height
    // (1248 of 1920) and added after the quad, then faded in again below.
    if (vobjectiveCoins) {
        vobjectiveCoins->setVisible(false);
        vobjectiveCoins->setAlpha(0);
        vobjectiveCoins->setY(0.65 * H);
        addChild(vobjectiveCoins);
    }

    auto line = std::make_shared<rt::Timeline>();
    // The darkening and the animation are both inserted at 0, so they run together.
    line->insert(rt::Tween::to(vendBackground, 0.3, {{"alpha", 0.7}}), 0);
    if (vendAnim && animLength > 0) {
        std::weak_ptr<orvane::SkeletalAnimation> weakAnim = vendAnim;
        auto anim = vendAnim->tween({"anim"});
        // When "anim" ends the skeleton goes on with "idle", which is no part of the timeline and
        // so does not delay the tap.
        line->insert(orvane::TweenUtils::onComplete(anim,
                                                    [weakAnim] {
                                                        if (auto live = weakAnim.lock())
                                                            live->play("idle", true);
                                                    }),
                     0);
    }
    // The text and the counter wait for the longer of the darkening and the animation: an
    // animation of 2.4 s starts them at 2.4 and ends the line at 2.9, and no animation starts them
    // at 0.3.
    const double at = std::max(0.3, animLength);
    if (vendContinue)
        line->insert(fadeIn(vendContinue, 0.5), at);
    if (vobjectiveCoins)
        line->insert(fadeIn(vobjectiveCoins, 0.5), at);

    orvane::Deferred<void> done;
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    orvane::TweenUtils::onComplete(line, [weak, this, done] {
        if (weak.expired())
            return;
        // Only a tap after everything has played ends the scene.
        nextTap_ = std::make_unique<orvane::NextTap>();
        waitingForTap_ = true;
        // Runs however the tap's promise settles. The view is touched only if it is still there,
        // but done resolves either way, so the waiting caller is released.
        nextTap_->promise().always([weak, this, done] {
            if (!weak.expired()) {
                waitingForTap_ = false;
                hideCharacter();
            }
            done.resolve();
        });
    });
    // The tweens advance only once the juggler has the line, so the completion callback is
    // attached before this.
    rt::Loop::current().juggler().add(line);
    return done.promise();
}

void VGamePWK::dispose() {
    // Both members stay null unless the final scene got as far as making them, so a screen closed
    // in mid-level passes these checks.
    if (nextTap_)
        nextTap_->dispose();
    if (vendAnim)
        vendAnim->setEnabled(false);
    VGameMatch3::dispose();
}

} // namespace pwk
