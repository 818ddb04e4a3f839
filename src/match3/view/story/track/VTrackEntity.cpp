/*
 * Turns an entity's stored state into a placed, scaled display and animates it in and out. Setup
 * takes the entity, setupDisplay builds the display, and applyState then copies the state and the
 * file's metrics into the fields from which position, scale and tip are worked out. A change runs
 * through the same applyState, with change_ telling it which keys are new. Transitions start from
 * those fields, with one remembered tween per direction. Editor signals apply the state again, and
 * dispose removes the slots and ends the tweens before the display goes.
 */
#include "match3/view/story/track/VTrackEntity.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/view/story/track/IVTrackEntities.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntityEditorInfo.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace match3 {

namespace {

// Halves go up, as the stored positions are written.
int rounded(const orvane::Value& value) {
    // 2.5 becomes 3 and −2.5 becomes −2; a value that is not a number counts as 0.
    return value.is_number() ? static_cast<int>(std::floor(value.get<double>() + 0.5)) : 0;
}

bool is(const orvane::Value& state, const char* key, const char* text) {
    const auto it = state.find(key);
    return it != state.end() && it->is_string() && it->get<std::string>() == text;
}

double sign(double value) {
    return value > 0 ? 1 : value < 0 ? -1 : 0;
}

rt::Juggler& juggler() {
    return rt::Loop::current().juggler();
}

} // namespace

double VTrackEntity::MIN_ALPHA() {
    return VTrack::EDITOR_MODE ? 0.5 : 0;
}

VTrackEntity::VTrackEntity(CMain* cmain) : cmain(cmain) {}

VTrackEntity::~VTrackEntity() {
    stopListening();
}

void VTrackEntity::setup(std::shared_ptr<TrackEntity> value) {
    entity = std::move(value);
    // A slot of 0 means not subscribed, so a second setup adds no second slot. The weak pointer
    // keeps the signal from holding the view alive, and needs a view already owned by a
    // shared_ptr, which rules out the constructor.
    if (VTrack::signalEditorModeChanged && !modeSlot_) {
        modeSignal_ = VTrack::signalEditorModeChanged;
        std::weak_ptr<VTrackEntity> weak = weak_from_this();
        modeSlot_ = VTrack::signalEditorModeChanged->add([weak] {
            if (auto self = weak.lock(); self && self->display)
                self->applyState();
        });
    }
}

// Moves the one record slot from the old record to the new; null only unsubscribes.
void VTrackEntity::listenToRecord(const std::shared_ptr<TrackAsset>& record) {
    if (auto old = listenedRecord_.lock(); old && old->signalChanged)
        old->signalChanged->remove(recordSlot_);
    recordSlot_ = 0;
    listenedRecord_.reset();
    if (!record || !record->signalChanged)
        return;
    listenedRecord_ = record;
    std::weak_ptr<VTrackEntity> weak = weak_from_this();
    recordSlot_ = record->signalChanged->add([weak] {
        if (auto self = weak.lock(); self && self->display)
            self->applyState();
    });
}

void VTrackEntity::stopListening() {
    listenToRecord(nullptr);
    if (auto signal = modeSignal_.lock())
        signal->remove(modeSlot_);
    modeSignal_.reset();
    modeSlot_ = 0;
}

void VTrackEntity::setupDisplay() {
    // Loaded first, because createDisplay may need the picture in assets.
    takeLoadedAssets();
    display = createDisplay();
    applyState();
}

std::shared_ptr<rt::DisplayObject> VTrackEntity::createDisplay() {
    return std::make_shared<rt::Quad>(100, 100, 0xFFFFFF);
}

void VTrackEntity::add(rt::DisplayObjectContainer& layer) {
    parent = &layer;
    if (display)
        layer.addChild(display);
    if (info && !info->parent())
        layer.addChild(info);
}

void VTrackEntity::remove() {
    if (display)
        display->removeFromParent();
    if (info)
        info->removeFromParent();
    parent = nullptr;
}

void VTrackEntity::setVisible(bool value) {
    visible_ = value;
    if (!display)
        return;
    // In the editor a hidden entity is still drawn, at half alpha. Both branches overwrite the
    // alpha, hence the test on "v" in applyState.
    if (VTrack::EDITOR_MODE) {
        display->setVisible(true);
        display->setAlpha(value ? 1 : 0.5);
    } else {
        display->setAlpha(1);
        display->setVisible(value);
    }
}

void VTrackEntity::setFlip(bool value) {
    flip_ = value;
}

void VTrackEntity::takeLoadedAssets() {
    if (!entity || !cmain)
        return;
    // With nothing loaded for the file the earlier assets stay.
    if (const IVTrackEntities* views = IVTrackEntities::of(*cmain))
        if (const TrackStateAssets* loaded = views->loadedAssets(entity->file()))
            assets = *loaded;
}

double VTrackEntity::normalScaleX() const {
    return (flip_ ? -1 : 1) * scale * _scaleReference;
}

double VTrackEntity::normalScaleY() const {
    return scale * _scaleReference;
}

void VTrackEntity::applyState() {
    if (!entity)
        return;
    takeLoadedAssets();
    // A record is replaced only by another loaded one, so a state without one keeps the last
    // metrics; the listener moves along with it.
    if (assets.trackAsset && assets.trackAsset != trackAsset) {
        trackAsset = assets.trackAsset;
        listenToRecord(trackAsset);
    }
    if (trackAsset) {
        width = trackAsset->w;
        height = trackAsset->h;
        scale = trackAsset->s;
        // Clamped because a negative double has no defined conversion to unsigned; fractions are
        // cut, so 101 × 0.5 is 50.
        scaledWidth = static_cast<unsigned>(std::max(0.0, width * scale));
        scaledHeight = static_cast<unsigned>(std::max(0.0, height * scale));
        // Widened before multiplying, or 100000 × 100000 would overflow 32 bits.
        area = static_cast<std::uint64_t>(scaledWidth) * scaledHeight;
    }
    const orvane::Value& state = entity->state;
    if (state.contains("v") && (!change_ || change_->contains("v")))
        setVisible(!is(state, "v", "n"));
    bool moved = false;
    for (const auto& [key, field] : {std::pair{"x", &x}, std::pair{"y", &y}, std::pair{"z", &z}})
        if (const auto it = state.find(key); it != state.end()) {
            *field = rounded(*it);
            // Set when a coordinate is present, changed or not; a state without any leaves the
            // display where it stands.
            moved = true;
        }
    // The step through a signed 64-bit integer makes −1 wrap; casting a negative double straight
    // to unsigned is undefined.
    if (const auto it = state.find("l"); it != state.end() && it->is_number())
        layer = static_cast<std::uint32_t>(static_cast<std::int64_t>(it->get<double>()));
    if (state.contains("f"))
        setFlip(is(state, "f", "y"));
    const double mirror = flip_ ? -1 : 1;
    // Needs the flip read above, and cancels any scale a swap left.
    if (display) {
        display->setScaleX(normalScaleX());
        display->setScaleY(normalScaleY());
    }
    tipX = trackAsset ? mirror * trackAsset->tX * scale : 0;
    tipY = trackAsset ? trackAsset->tY * scale : 0;
    if (moved)
        updatePosition();
    // Last, since the overlay reads the tip, size and z set above.
    if (info)
        info->update();
}

void VTrackEntity::applyChange(const orvane::Value& change) {
    // Points at the caller's value, so it is cleared on a throw too; otherwise it would dangle and
    // filter the next full apply.
    change_ = &change;
    try {
        applyState();
    } catch (...) {
        change_ = nullptr;
        throw;
    }
    change_ = nullptr;
}

void VTrackEntity::updatePosition() {
    if (display)
        display->setPosition(x, y - z);
    if (info)
        info->updatePosition(x, y, z);
}

bool VTrackEntity::isCompatibleWith(const orvane::Value&) const {
    return true;
}

// Remembers the tween in last, so that the next call can end it, and resolves when the tween is
// done. No tween, as from flyOut, resolves at once.
orvane::Promise<bool> VTrackEntity::play(std::shared_ptr<rt::Tween>& last, std::shared_ptr<rt::Tween> tween,
                                         double delay) {
    if (!tween)
        return orvane::Promise<bool>::resolvedWith(true);
    if (delay != 0)
        tween->setDelay(delay);
    last = tween;
    return orvane::Promise<bool>::delayTween(tween, true);
}

orvane::Promise<bool> VTrackEntity::playOut(const std::string& type, bool immediate, double delay) {
    using Operation = std::shared_ptr<rt::Tween> (VTrackEntity::*)();
    Operation operation = type == "fade"   ? &VTrackEntity::fadeOut
                          : type == "swap" ? &VTrackEntity::swapOut
                          : type == "fly"  ? &VTrackEntity::flyOut
                          : type == "land" ? &VTrackEntity::landOut
                                           : nullptr;
    if (immediate || !operation || !display)
        return orvane::Promise<bool>::resolvedWith(true);
    // Ended before the new tween is made, so that the old one's final values do not overwrite the
    // new start.
    if (tweenPlayOut && !tweenPlayOut->isComplete())
        tweenPlayOut->finish();
    return play(tweenPlayOut, (this->*operation)(), delay);
}

orvane::Promise<bool> VTrackEntity::playIn(const std::string& type, bool immediate, double delay, bool) {
    using Operation = std::shared_ptr<rt::Tween> (VTrackEntity::*)();
    Operation operation = type == "fade"   ? &VTrackEntity::fadeIn
                          : type == "swap" ? &VTrackEntity::swapIn
                          : type == "fly"  ? &VTrackEntity::flyIn
                          : type == "land" ? &VTrackEntity::landIn
                                           : nullptr;
    if (immediate || !operation || !display)
        return orvane::Promise<bool>::resolvedWith(true);
    if (tweenPlayIn && !tweenPlayIn->isComplete())
        tweenPlayIn->finish();
    return play(tweenPlayIn, (this->*operation)(), delay);
}

std::shared_ptr<rt::Tween> VTrackEntity::fadeOut() {
    return juggler().to(display, 1.5, rt::TweenVars{{"alpha", MIN_ALPHA()}}.ease(rt::ease::easeOutCubic));
}

std::shared_ptr<rt::Tween> VTrackEntity::fadeIn() {
    // The scale is a target as well, so a display left at 0.8 by swapOut comes back to full size.
    display->setAlpha(MIN_ALPHA());
    return juggler().to(display, 1.5,
                        rt::TweenVars{{"alpha", 1}, {"scaleX", normalScaleX()}, {"scaleY", normalScaleY()}}.ease(
                            rt::ease::easeOutCubic));
}

std::shared_ptr<rt::Tween> VTrackEntity::swapOut() {
    return juggler().to(
        display, 0.7,
        rt::TweenVars{{"scaleX", 0.8 * normalScaleX()}, {"scaleY", 0.8 * normalScaleY()}}.ease(rt::ease::easeInBack));
}

std::shared_ptr<rt::Tween> VTrackEntity::swapIn() {
    // Starts at the size swapOut ends at; the factor works on the signed scale, so a flip is kept.
    display->setScaleX(0.8 * normalScaleX());
    display->setScaleY(0.8 * normalScaleY());
    return juggler().to(display, 0.5,
                        rt::TweenVars{{"scaleX", normalScaleX()}, {"scaleY", normalScaleY()}, {"alpha", 1}}.ease(
                            rt::ease::easeOutBack));
}

std::shared_ptr<rt::Tween> VTrackEntity::flyOut() {
    // The position before the change, as the state holds it.
    const orvane::Value& state = entity->state;
    const auto at = [&state](const char* key, int fallback) {
        const auto it = state.find(key);
        return it != state.end() && it->is_number() ? it->get<double>() : static_cast<double>(fallback);
    };
    // Only records where flyIn is to start, so it has to run before the entity's state changes.
    // The raw stored numbers are taken, and a missing one falls back to the rounded field.
    flyStartX = at("x", x);
    flyStartY = at("y", y);
    return nullptr;
}

std::shared_ptr<rt::Tween> VTrackEntity::flyIn() {
    const double tx = x, ty = y;
    std::vector<rt::Point> points;
    if (flyStartX && flyStartY) {
        const double fx = *flyStartX, fy = *flyStartY;
        x = rounded(fx);
        y = rounded(fy);
        display->setPosition(fx, fy - z);
        // Overshoots by 50 on an axis that moves: from x 100 to 400 the path goes through 450 and
        // back to 400, while an unchanged axis gets sign 0 and no detour.
        points.push_back({tx + 50 * sign(tx - fx), ty + 50 * sign(ty - fy)});
    }
    // Without a recorded start the flight leaves from where the display stands, with no overshoot.
    points.push_back({tx, ty});
    rt::TweenVars vars{{"alpha", 1}, {"scaleX", normalScaleX()}, {"scaleY", normalScaleY()}};
    vars.path("x", "y", points).ease(rt::ease::easeOutCubic);
    return juggler().to(display, 2, vars);
}

// The rise is measured from the display's present y, not from the fields.
std::shared_ptr<rt::Tween> VTrackEntity::landOut() {
    return juggler().to(display, 0.8,
                        rt::TweenVars{{"alpha", MIN_ALPHA()}, {"y", display->y() - 100}}.ease(rt::ease::easeOutCubic));
}

std::shared_ptr<rt::Tween> VTrackEntity::landIn() {
    // With y 300 and z 40 the display drops from 160 to its place at 260.
    display->setY(y - z - 100);
    display->setAlpha(MIN_ALPHA());
    return juggler().to(
        display, 1,
        rt::TweenVars{
            {"y", static_cast<double>(y - z)}, {"alpha", 1}, {"scaleX", normalScaleX()}, {"scaleY", normalScaleY()}}
            .ease(rt::ease::easeOutCubic));
}

void VTrackEntity::select(rt::DisplayObjectContainer* target, bool details, bool label) {
    unselect();
    info = std::make_shared<VTrackEntityEditorInfo>(cmain);
    // With neither target nor layer the new overlay is kept unattached until add places it.
    rt::DisplayObjectContainer* into = target ? target : parent;
    if (into)
        into->addChild(info);
    info->setup(VTrackEntityEditorInfo::Data{this, details, label});
    info->updatePosition(x, y, z);
}

void VTrackEntity::unselect() {
    if (!info)
        return;
    info->removeFromParent();
    info->dispose();
    info.reset();
}

void VTrackEntity::dispose() {
    if (disposed_)
        return;
    disposed_ = true;
    // Signals go first, so that no late one applies state to a display being taken down.
    stopListening();
    for (auto* tween : {&tweenPlayIn, &tweenPlayOut})
        if (*tween) {
            // Ended, not dropped: whoever waits on it goes on.
            if (!(*tween)->isComplete())
                (*tween)->finish();
            tween->reset();
        }
    unselect();
    if (display) {
        display->removeFromParent();
        display->dispose();
    }
    display.reset();
    parent = nullptr;
}

} // namespace match3
