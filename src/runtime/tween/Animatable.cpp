/*
 * Restarts animatables and ties them to their juggler through a weak handle, so that a juggler
 * which is already gone is simply skipped.
 */
#include "runtime/tween/Animatable.h"

#include "runtime/tween/Juggler.h"

namespace rt {

void Animatable::restart(bool includeDelay) {
    (void)includeDelay; // kinds with a delay override this
    rewind();
    clearStops();
    rejoin();
}

void Animatable::rejoin() {
    if (auto home = home_.lock())
        if (!(*home)->contains(this))
            (*home)->add(shared_from_this());
}

void Animatable::leaveJuggler() {
    if (auto home = home_.lock())
        (*home)->remove(this);
    home_.reset();
}

} // namespace rt
