/*
 * Passes each event of the wrapped toolkit listener on to the callback of the same name in the
 * touch source, and lets go of the listener on dispose or destruction.
 */
#include "match3/view/game/grids/BoardTouchListener.h"

#include "runtime/display/DisplayObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace match3 {

namespace {

// An unset callback is skipped, because calling an empty std::function throws.
void call(const std::function<void()>& callback) {
    if (callback)
        callback();
}

} // namespace

BoardTouchListener::BoardTouchListener(const std::shared_ptr<rt::DisplayObject>& target) : listener_(target) {
    if (!target)
        throw std::logic_error("BoardTouchListener: no touch target");
    // The engine's callbacks are read at each event: the input sets them after this is made.
    listener_.down = [this] {
        // Copied at each press, so a new dragDistance counts from the next one. Floored, with
        // negatives raised to 0: 7.9 gives 7.
        listener_.dragDistance = static_cast<std::uint32_t>(std::max(0.0, std::floor(dragDistance)));
        call(down);
    };
    listener_.move = [this] { call(move); };
    listener_.up = [this] { call(up); };
    listener_.click = [this] { call(click); };
    listener_.dragStart = [this] { call(dragStart); };
    listener_.dragStop = [this] { call(dragStop); };
}

BoardTouchListener::~BoardTouchListener() {
    listener_.dispose();
}

void BoardTouchListener::dispose() {
    listener_.dispose();
}

} // namespace match3
