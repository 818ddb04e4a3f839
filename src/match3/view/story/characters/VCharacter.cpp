/*
 * Moves, mirrors and places a character, while subclasses draw it through createDisplay and
 * updateDisplay, which setup calls in that order. The dialogue animations change x, alpha and
 * scale of the view itself; the mirroring sits on the display inside it, so the two don't
 * overwrite each other. playScreen and hideScreen form a pair: the first fills the resize slot and
 * the timeline handle, the second ends and clears both. The animations take their target from
 * shared_from_this, so the view must already be held by a shared_ptr.
 */
#include "match3/view/story/characters/VCharacter.h"

#include "match3/controller/app/CMain.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace match3 {

namespace {

constexpr double ARRIVE_OFFSET = 100;
constexpr double SCALE_AWAY = 0.6;
constexpr double SCALE_LISTENING = 0.8;
constexpr double SCREEN_OFFSET = 100;
constexpr double SCREEN_IN = 0.5;
constexpr double SCREEN_OUT = 0.2;
constexpr double SCREEN_SINK = 0.3;

orvane::MiniGameUI* hostOf(CMain* cmain) {
    return dynamic_cast<orvane::MiniGameUI*>(cmain->ui.get());
}

} // namespace

VCharacter::VCharacter(CMain* cmain, bool left) : VContainer(cmain), isLeft(left) {}

VCharacter::~VCharacter() {
    stopFollowingResize();
}

// Both fields are set before the display is built, because the subclasses read them to choose what
// to draw. A later call keeps the display and only refreshes it.
void VCharacter::setup(const std::string& c, const std::string& e) {
    character = c;
    expression = e;
    if (!display)
        createDisplay();
    updateDisplay();
    updateScale();
}

// With scaleBase 1.2 a left figure gets -1.2 by 1.2 and a right one 1.2 by 1.2. Call it again
// after changing isLeft or scaleBase, as nothing else carries them over to the display.
void VCharacter::updateScale() {
    scaleFlipped = isLeft ? -1 : 1;
    if (!display)
        return;
    display->setScaleX(scaleBase * scaleFlipped);
    display->setScaleY(scaleBase);
}

std::shared_ptr<rt::Tween> VCharacter::playDialogueArrive(double x, double time) {
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    return rt::Tween::fromTo(self, time, {{"x", x + ARRIVE_OFFSET}, {"alpha", 0}, {"scale", SCALE_AWAY}},
                             {{"x", x}, {"alpha", 1}, {"scale", SCALE_LISTENING}});
}

std::shared_ptr<rt::Tween> VCharacter::playDialogueStay(const std::string& e, double x, double time) {
    expression = e;
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    auto tween = rt::Tween::to(self, time, {{"x", x}});
    // The callback reads the expression when the tween starts, so if another call has changed it
    // by then, the newer one is shown.
    tween->onStart = [weak = std::weak_ptr<VCharacter>(self)] {
        if (auto view = weak.lock())
            view->updateDisplay();
    };
    return tween;
}

std::shared_ptr<rt::Tween> VCharacter::playDialogueLeave(double time) {
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    return rt::Tween::to(self, time, {{"alpha", 0}, {"scale", SCALE_AWAY}});
}

std::shared_ptr<rt::Timeline> VCharacter::playDialogueTalking(double time) {
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    auto grow = rt::Tween::to(self, time, {{"scale", 1}});
    // Raises the view once only; repeating it on later updates would undo a reordering done by
    // others in the meantime.
    auto raised = std::make_shared<bool>(false);
    // A plain pointer, since the tween owns this callback: a shared one would make the tween hold
    // itself and never be freed.
    rt::Tween* seen = grow.get();
    grow->onUpdate = [weak = std::weak_ptr<VCharacter>(self), seen, raised] {
        auto view = weak.lock();
        if (!view || *raised || seen->ratio() < 0.5)
            return;
        *raised = true;
        if (auto* parent = view->parent())
            parent->setChildIndex(view.get(), parent->numChildren() - 1);
    };
    // A timeline rather than the bare tween, so that subclasses can insert their colour change
    // beside the growth at 0.
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->insert(grow, 0);
    return timeline;
}

std::shared_ptr<rt::Timeline> VCharacter::playDialogueListening(double time) {
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->insert(rt::Tween::to(self, time, {{"scale", SCALE_LISTENING}}), 0);
    return timeline;
}

// On a screen 1000 wide with screenPosition 200, a left figure stands at x 200 and a right one at
// 800. A pivot 500 down the figure puts y 150 below the screen's bottom edge, which hides the
// lowest part. Without a display y is the bottom edge itself.
void VCharacter::placeOnScreen(double width, double height) {
    setX(isLeft ? screenPosition : width - screenPosition);
    setY(height + (display ? display->pivotY() : 0) * SCREEN_SINK);
}

std::shared_ptr<rt::Timeline> VCharacter::playScreen(double wait, double position) {
    setTouchable(false);
    screenPosition = position == 0 ? 200 : position;
    orvane::MiniGameUI* host = hostOf(cmain);
    if (!parent() && host)
        if (const auto root = host->root())
            root->layerModal->addChild(shared_from_this());
    // A repeated pop-in keeps the slot it has; 0 means that no resize is followed.
    if (host && !resized_) {
        // A weak hold: a disposed view stops following at once.
        std::weak_ptr<VCharacter> weak = std::static_pointer_cast<VCharacter>(shared_from_this());
        resized_ = host->signalResized().add([weak](double width, double height) {
            if (auto view = weak.lock())
                view->placeOnScreen(width, height);
        });
        resizeHost_ = cmain->ui;
    }
    // Without a mini-game host the design size stands in for the screen.
    placeOnScreen(host ? host->width() : CMain::DESIGN_WIDTH, host ? host->height() : CMain::DESIGN_HEIGHT);
    // The resting x is read before the view is moved to its starting point: a left figure resting
    // at 200 starts at 100, a right one resting at 800 starts at 900.
    const double x = this->x();
    setX(isLeft ? x - SCREEN_OFFSET : x + SCREEN_OFFSET);
    setAlpha(0);
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->append(rt::Tween::to(self, SCREEN_IN, {{"x", x}, {"alpha", 1}}));
    if (wait > 0)
        timeline->append(orvane::TweenUtils::wait(wait));
    rt::Loop::current().juggler().add(timeline);
    screen_ = timeline;
    return timeline;
}

std::shared_ptr<rt::Timeline> VCharacter::hideScreen() {
    // Killed through its own handle, or the hold would go on running after the figure has left.
    if (auto shown = screen_.lock())
        shown->kill();
    screen_.reset();
    rt::Loop::current().juggler().killTweensOf(this);
    // A resize during the slide-out would otherwise put the figure back at its resting x.
    stopFollowingResize();
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    // Measured from where the view is now, so a figure hidden while still sliding in leaves from
    // there without a jump.
    const double outward = isLeft ? x() - SCREEN_OFFSET : x() + SCREEN_OFFSET;
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->append(rt::Tween::to(self, SCREEN_OUT, {{"x", outward}, {"alpha", 0}}));
    // The view is left invisible at the end, so whoever shows it again must make it visible first;
    // playScreen does not.
    timeline->appendCall([weak = std::weak_ptr<VCharacter>(self)] {
        if (auto view = weak.lock())
            view->setVisible(false);
    });
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

// Can be called repeatedly, as hideScreen, dispose and the destructor may all reach it: once the
// slot is 0 it returns at once. If the UI is already gone there is no signal left to remove the
// slot from, and only the fields are cleared.
void VCharacter::stopFollowingResize() {
    if (!resized_)
        return;
    if (const auto ui = resizeHost_.lock())
        if (auto* host = dynamic_cast<orvane::MiniGameUI*>(ui.get()))
            host->signalResized().remove(resized_);
    resizeHost_.reset();
    resized_ = 0;
}

void VCharacter::dispose() {
    stopFollowingResize();
    VContainer::dispose();
}

} // namespace match3
