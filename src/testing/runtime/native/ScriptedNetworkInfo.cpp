/*
 * Answers network queries from two flags that scripted changes overwrite on the loop's clock.
 * Reads share one helper that logs and may throw, while listeners are logged here and kept by the
 * base class.
 */
#include "testing/runtime/native/ScriptedNetworkInfo.h"

#include "runtime/loop/Loop.h"

#include <stdexcept>

namespace rt {

bool ScriptedNetworkInfo::isSupported() {
    calls_.emplace_back("isSupported");
    return supported_;
}

bool ScriptedNetworkInfo::isReachable() {
    return read("isReachable", reachable_);
}

bool ScriptedNetworkInfo::isCellular() {
    return read("isCellular", cellular_);
}

bool ScriptedNetworkInfo::read(const char* call, bool value) {
    // Logged before the throw, so failed reads appear in the record as well.
    calls_.emplace_back(call);
    if (failing_)
        throw std::runtime_error(std::string(call) + ": scripted failure");
    return value;
}

SlotId ScriptedNetworkInfo::addChangeListener(std::function<void()> listener) {
    calls_.emplace_back("addChangeListener");
    return NetworkInfo::addChangeListener(std::move(listener));
}

void ScriptedNetworkInfo::removeChangeListener(SlotId id) {
    calls_.emplace_back("removeChangeListener");
    NetworkInfo::removeChangeListener(id);
}

void ScriptedNetworkInfo::scriptChange(bool reachable, bool cellular, double delayMs) {
    std::weak_ptr<int> life = life_;
    Loop::current().setTimeout(delayMs, [this, life, reachable, cellular] {
        if (life.expired())
            return;
        // Both flags are set before the event, so a listener that reads them back sees the new
        // state. The failing switch does not hold back the event; only those reads throw.
        reachable_ = reachable;
        cellular_ = cellular;
        dispatchChange();
    });
}

} // namespace rt
