/*
 * Runs the display from start to shutdown and keeps the layout matched to the screen. init hooks
 * up the resize and orientation listeners, setupScene builds the display, and its root-created
 * event adds the background listeners and fulfils the start promise. Both paths, like each later
 * size change, go through updateScreen, which recomputes the design size, scale and insets before
 * announcing them. Going to the background and coming back are paired by awaitingActivation_ and
 * two timers. stop takes everything down and sets stopped_, after which init, setupScene,
 * updateScreen and the background handlers do nothing.
 */
#include "orvane/minigames/MiniGameScene.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameSound.h"
#include "orvane/minigames/seams/DisplaySurface.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/utils/StringUtils.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TouchInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameScene"));
    return log;
}

double ratioOf(const MiniGameScene::Size& size) {
    return static_cast<double>(size[0]) / size[1];
}

// Multiplies as double, so large sizes cannot wrap around in unsigned arithmetic.
double areaOf(const MiniGameScene::Size& size) {
    return static_cast<double>(size[0]) * size[1];
}

std::string sizeText(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// An inset in design units, to the nearest whole unit.
std::int32_t toDesign(std::int32_t pixels, double scale) {
    // Halves round away from zero: 45 pixels at scale 2 are 22.5 and become 23 units.
    return static_cast<std::int32_t>(std::lround(pixels / scale));
}

} // namespace

MiniGameScene::MiniGameScene(MiniGame* game) : MiniGameController(game) {}

// The listeners and the surface hold plain pointers to this object or its display, so they are
// released here too when stop was never called.
MiniGameScene::~MiniGameScene() {
    clearTimers();
    detach();
    if (instance_ && attached_ && surface)
        surface->attach(nullptr);
}

void MiniGameScene::setShowStats(bool on) {
    showStats = on;
    if (instance_)
        instance_->setShowStats(on);
}

std::shared_ptr<DeviceAPI> MiniGameScene::device() const {
    return game->external() ? game->external()->device() : nullptr;
}

bool MiniGameScene::isApp() const {
    const auto device = this->device();
    return device && device->isApp();
}

void MiniGameScene::init() {
    if (stopped_)
        return;
    if (game->sprite)
        game->sprite->removeChildren();
    listenedDevice_ = device();
    if (listenedDevice_ && listenedDevice_->stage()) {
        listenedDevice_->stage()->setScaleMode("noScale");
        listenedDevice_->stage()->setAlign("TL");
    }
    // The zero ids tested here and below let init run again without adding a second listener.
    if (!resizeListener_ && game->stage) {
        listenedStage_ = game->stage;
        resizeListener_ = listenedStage_->addEventListener(rt::Event::RESIZE, [this](rt::Event&) { updateScreen(); });
    }
    if (!orientationSlot_ && listenedDevice_)
        orientationSlot_ = listenedDevice_->signalOrientationChanged.add([this] { updateScreen(); });
    updateScreen();
}

// Failures inside the try do not reach the caller as exceptions: they are logged, the half-built
// display is undone and the promise is rejected. A call while a display exists returns the same
// promise.
Promise<void> MiniGameScene::setupScene() {
    if (instance_ || stopped_)
        return promise();
    try {
        if (!surface)
            throw std::runtime_error("MiniGameScene: no display surface");
        std::shared_ptr<rt::Renderer> renderer = surface->renderer();
        if (!renderer)
            throw std::runtime_error("MiniGameScene: the display surface has no renderer");
        auto makeRoot = [this]() -> std::shared_ptr<rt::DisplayObject> {
            if (game->ui)
                return game->ui->createRoot();
            return std::make_shared<rt::DisplayObjectContainer>();
        };
        // Before the display exists: whether each finger is a touch of its own or touches come as the mouse.
        rt::TouchInput::setMode(enableMultitouch ? rt::TouchInput::Mode::touchPoint : rt::TouchInput::Mode::none);
        instance_ = std::make_shared<OrvaneScene>(renderer, makeRoot, surface->nativeStage());
        instance_->setSimulateMultitouch(simulateMultitouch);
        instance_->setSkipUnchangedFrames(skipUnchangedFrames);
        instance_->setErrorChecking(enableErrorCheck);
        instance_->setShowStats(showStats);
        // Must be added before start, which has to create the root before it returns: the check
        // after it treats a missing root as a failed start.
        instance_->addEventListener(rt::Event::ROOT_CREATED, [this](rt::Event&) { onRootCreated(); });
        surface->attach(instance_.get());
        attached_ = true;
        instance_->start();
        if (!root_)
            throw std::runtime_error("MiniGameScene: the display made no root");
    } catch (...) {
        const Reason reason = Reason::fromCurrentException();
        log().error("setup: the display could not start", reason.toString());
        if (instance_) {
            // The surface holds a raw pointer to the display, so it has to let go before the
            // display is disposed.
            if (attached_)
                surface->attach(nullptr);
            attached_ = false;
            root_.reset();
            instance_->dispose();
            instance_.reset();
        }
        started_.reject(reason);
    }
    return promise();
}

void MiniGameScene::onRootCreated() {
    root_ = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(instance_->root());
    // A root that is not a container leaves root_ null and the promise open; setupScene then finds
    // no root and rejects.
    if (!root_)
        return;
    log().info("driver:", surface->driverInfo());
    // Sized before the promise is fulfilled, so whoever waits for the start finds the root already
    // scaled.
    updateScreen();
    if (!listenedDevice_)
        listenedDevice_ = device();
    if (listenedDevice_ && listenedDevice_->isApp() && !deactivateSlot_) {
        deactivateSlot_ = listenedDevice_->signalDeactivated.add([this] { onDeactivate(); });
        activateSlot_ = listenedDevice_->signalActivated.add([this] { onActivate(); });
    }
    started_.resolve();
}

void MiniGameScene::updateScreen() {
    if (stopped_)
        return;
    const auto device = this->device();
    const int W = device ? device->getWidth() : 0;
    const int H = device ? device->getHeight() : 0;
    Size chosen{static_cast<unsigned>(std::max(W, 0)), static_cast<unsigned>(std::max(H, 0))};
    // Without sizes, or while the screen size is unknown, the pixel size serves as design size at
    // scale 1; this also keeps zero out of the divisions below.
    if (!sizes.empty() && W > 0 && H > 0 && !(fullscreenAllowed() && fullscreen())) {
        // Reorders the public list in place, smallest area first. The search below relies on it:
        // the first size within the tolerance is then the smallest one, and of two equally distant
        // ratios the smaller size stays.
        std::stable_sort(sizes.begin(), sizes.end(),
                         [](const Size& a, const Size& b) { return areaOf(a) < areaOf(b); });
        const double r = static_cast<double>(W) / H;
        const double A = static_cast<double>(W) * H;
        // The smallest size of the screen's ratio, else the one of the closest ratio.
        Size best = sizes.front();
        for (const Size& size : sizes) {
            const double distance = std::abs(ratioOf(size) - r);
            const bool within = distance <= RATIO_TOLERANCE;
            if (within || distance < std::abs(ratioOf(best) - r))
                best = size;
            if (within)
                break;
        }
        // Of the sizes of that ratio, the one whose area is closest to the screen's.
        double closest = std::numeric_limits<double>::infinity();
        // Example: a 750 × 1334 screen (ratio 0.562) with 640 × 960, 640 × 1136 and 1080 × 1920.
        // The first pass stops at 640 × 1136 (0.563). Here 640 × 960 is left out by its ratio, and
        // 640 × 1136 wins because its area is about 273,000 from the screen's, against about
        // 1,073,000 for 1080 × 1920.
        for (const Size& size : sizes) {
            if (std::abs(ratioOf(size) - ratioOf(best)) > RATIO_TOLERANCE)
                continue;
            const double distance = std::abs(areaOf(size) - A);
            if (distance < closest) {
                closest = distance;
                chosen = size;
            }
        }
        const std::uint64_t dw = chosen[0], dh = chosen[1];
        hScale = W / static_cast<double>(dw);
        vScale = H / static_cast<double>(dh);
        // The stretched side in whole units, rounded up, from integers: reals would give 1921
        // for 1242 × 2208.
        if (vScale < hScale) {
            // The screen is wider than the chosen size, so the height stays and the width grows:
            // 1000 × 500 pixels with 600 × 400 gives scales 1.67 and 1.25, hence a width of 1000 *
            // 400 / 500 = 800.
            width = static_cast<unsigned>((static_cast<std::uint64_t>(W) * dh + H - 1) / H);
            height = static_cast<unsigned>(dh);
        } else {
            width = static_cast<unsigned>(dw);
            // The counterpart for a taller screen: 750 × 1334 with 640 × 1136 keeps the width, and
            // 1334 * 640 / 750 = 1138.3 becomes a height of 1139.
            height = static_cast<unsigned>((static_cast<std::uint64_t>(H) * dw + W - 1) / W);
        }
        // The smaller scale lets the whole chosen size fit; the side with room to spare was
        // extended above, so design size times scale covers the screen.
        scale = std::min(hScale, vScale);
    } else {
        scale = hScale = vScale = 1;
        width = chosen[0];
        height = chosen[1];
    }
    const Spacing insets = device ? device->getSpacing() : Spacing{};
    spacing.paddingL = toDesign(insets.paddingL, scale);
    spacing.paddingR = toDesign(insets.paddingR, scale);
    spacing.paddingT = toDesign(insets.paddingT, scale);
    spacing.paddingB = toDesign(insets.paddingB, scale);
    log().info("screen:", sizeText(std::max(W, 0), std::max(H, 0)), "design:", sizeText(width, height),
               "size:", sizeText(chosen[0], chosen[1]), "scale:", StringUtils::roundNumber(scale, 2),
               StringUtils::roundNumber(hScale, 2), StringUtils::roundNumber(vScale, 2));
    try {
        // View port and stage stay in pixels; only the root's scale turns design units into
        // pixels.
        if (instance_ && W > 0 && H > 0) {
            instance_->setViewPort(rt::Rectangle{0, 0, static_cast<double>(W), static_cast<double>(H)});
            instance_->stage()->setStageSize(W, H);
        }
        if (root_)
            root_->setScale(scale);
        // Dispatched last, so listeners can already read the new size, scales and spacing from
        // this object.
        signalResized.dispatch(width, height);
        signalResizedStage.dispatch(W, H);
    } catch (...) {
        log().error("updateScreen: failed", Log::uncaughtText(std::current_exception()));
    }
}

void MiniGameScene::onDeactivate() {
    if (stopped_ || awaitingActivation_)
        return;
    awaitingActivation_ = true;
    // A return that has not resumed yet must not resume in the background; its sounds are still
    // silenced.
    const bool resumePending = resumeTimer_ != 0;
    if (resumeTimer_)
        rt::Loop::current().clearTimer(std::exchange(resumeTimer_, 0));
    if (exitTimer_)
        rt::Loop::current().clearTimer(exitTimer_);
    if (game->sounds && !resumePending)
        game->sounds->silence();
    std::weak_ptr<void> life = lifeToken();
    // With the default exitTime the game leaves after ten minutes away; onActivate cancels this
    // timer.
    exitTimer_ = rt::Loop::current().setTimeout(exitTime, [this, life] {
        if (life.expired())
            return;
        exitTimer_ = 0;
        exit();
    });
    if (instance_ && instance_->isStarted())
        instance_->stop(true);
}

void MiniGameScene::onActivate() {
    // An activation without a deactivation before it is ignored, so sounds and display are not
    // resumed twice.
    if (stopped_ || !awaitingActivation_)
        return;
    awaitingActivation_ = false;
    if (exitTimer_)
        rt::Loop::current().clearTimer(std::exchange(exitTimer_, 0));
    std::weak_ptr<void> life = lifeToken();
    resumeTimer_ = rt::Loop::current().setTimeout(RESUME_DELAY_MS, [this, life] {
        if (life.expired())
            return;
        resumeTimer_ = 0;
        resume();
    });
}

void MiniGameScene::resume() {
    if (game->sounds)
        game->sounds->unsilence();
    if (instance_ && !instance_->isStarted())
        instance_->start();
}

void MiniGameScene::exit() {
    log().info("exit");
    // Fetched before the shutdown and captured by value, so the last step needs nothing from this
    // object, which may be gone by then.
    const auto device = this->device();
    Promise<bool> stopped;
    try {
        stopped = game->booter ? game->booter->shutdown() : stop();
    } catch (...) {
        log().error("exit: shutdown failed", Log::uncaughtText(std::current_exception()));
        // A throwing shutdown becomes a rejected promise, so the handler below still closes the
        // app.
        stopped = Promise<bool>::rejectedWith(Reason::fromCurrentException());
    }
    stopped.always([device] {
        if (device && device->canExit())
            device->exit();
    });
}

Promise<bool> MiniGameScene::stop() {
    if (stopped_)
        return Promise<bool>::resolvedWith(true);
    // Set first, so an event raised during the teardown finds the scene stopped and does not touch
    // a display being taken apart.
    stopped_ = true;
    clearTimers();
    detach();
    // A start still waiting is given up with the reboot.
    started_.reject("rebooting");
    if (game->assets)
        game->assets->purge();
    if (instance_) {
        if (attached_ && surface)
            surface->attach(nullptr);
        attached_ = false;
        root_.reset();
        instance_->dispose();
        instance_.reset();
    }
    return Promise<bool>::resolvedWith(true);
}

bool MiniGameScene::fullscreenAllowed() const {
    return !isApp();
}

void MiniGameScene::setFullscreen(bool on) {
    if (!fullscreenAllowed())
        return;
    log().warn("fullscreen:", on, "refused: this runtime has no full-screen stage");
}

// The ids go back to 0 with the timers, because onDeactivate reads a nonzero resumeTimer_ as a
// return still pending.
void MiniGameScene::clearTimers() {
    if (exitTimer_)
        rt::Loop::current().clearTimer(std::exchange(exitTimer_, 0));
    if (resumeTimer_)
        rt::Loop::current().clearTimer(std::exchange(resumeTimer_, 0));
}

void MiniGameScene::detach() {
    // Removes from the stage and device remembered when listening began, not from the game's
    // current ones, which may have changed since. Ids and pointers are reset, so the destructor
    // can call this again after stop.
    if (resizeListener_ && listenedStage_)
        listenedStage_->removeEventListener(resizeListener_);
    resizeListener_ = 0;
    listenedStage_.reset();
    if (listenedDevice_) {
        if (orientationSlot_)
            listenedDevice_->signalOrientationChanged.remove(orientationSlot_);
        if (deactivateSlot_)
            listenedDevice_->signalDeactivated.remove(deactivateSlot_);
        if (activateSlot_)
            listenedDevice_->signalActivated.remove(activateSlot_);
    }
    orientationSlot_ = deactivateSlot_ = activateSlot_ = 0;
    listenedDevice_.reset();
}

} // namespace orvane
