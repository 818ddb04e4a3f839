/*
 * Hands a non-empty callback to the current loop; an empty one is dropped.
 */
#include "orvane/utils/functions.h"

#include "runtime/loop/Loop.h"

namespace orvane {

void nextTick(std::function<void()> callback) {
    if (callback)
        rt::Loop::current().nextTick(std::move(callback));
}

} // namespace orvane
