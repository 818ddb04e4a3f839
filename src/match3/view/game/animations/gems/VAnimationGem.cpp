/*
 * Copies from a gem view what a play needs, schedules the victims' releases on a timeline and
 * clears all of it for the next use. The order is setup, then play, which hands its timeline to
 * playing, then cleanup. Shared ownership of the power keeps its list of victims alive after the
 * gem has gone.
 */
#include "match3/view/game/animations/gems/VAnimationGem.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"

#include <cmath>

namespace match3 {

// Rises from 0 towards 0.5 without passing it: 3 cells away gives 0.5 × (1 - 1/e), about 0.32 s,
// so near victims go first.
double VAnimationGem::releaseTime(double d) {
    return 0.5 * (1 - std::exp(-d / 3));
}

void VAnimationGem::setup(VGem& view) {
    // shared_from_this requires that the view is already owned by a shared_ptr.
    vgem = std::static_pointer_cast<VGem>(view.shared_from_this());
    vcgem = view.vcgem;
    power = view.gem ? view.gem->power : nullptr;
    gemX = view.gem ? view.gem->x : 0;
    gemY = view.gem ? view.gem->y : 0;
    if (display)
        display->setPosition(view.x(), view.y());
}

void VAnimationGem::release(const Gem& victim) const {
    if (vcgem && power)
        vcgem->releaseVictim(victim, *power);
}

void VAnimationGem::addReleasesByDistance(rt::Timeline& line) const {
    if (!power)
        return;
    for (const auto& weak : power->affected) {
        const auto victim = weak.lock();
        if (!victim)
            continue;
        // The timeline holds victims weakly, so a gem that goes before its time is skipped and not
        // kept alive.
        std::weak_ptr<Gem> held = victim;
        const double at = releaseTime(std::hypot(victim->x - gemX, victim->y - gemY));
        line.call(
            [this, held] {
                if (const auto g = held.lock())
                    release(*g);
            },
            at);
    }
}

std::shared_ptr<rt::Animatable> VAnimationGem::playing(std::shared_ptr<rt::Timeline> line) {
    rt::Loop::current().juggler().add(line);
    playing_ = std::move(line);
    return playing_;
}

void VAnimationGem::resetDisplay() {
    if (!display)
        return;
    display->setScale(1);
    display->setAlpha(1);
    display->setRotation(0);
}

// The timeline is stopped first, so that no scheduled release runs once the fields are cleared.
// power and vcgem are cleared last because releaseWaiting needs both.
void VAnimationGem::cleanup() {
    if (playing_) {
        playing_->kill();
        playing_.reset();
    }
    // A victim waits without a time-out: whatever this play had still to release goes now.
    if (vcgem && power)
        vcgem->releaseWaiting(*power);
    power.reset();
    vgem.reset();
    vcgem = nullptr;
}

} // namespace match3
