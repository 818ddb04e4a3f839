// Test double of the network-information extension: a state set by the test, changes fired on the
// loop's clock, reads that can be made to fail, and a record of every call.
#pragma once

#include "runtime/native/NetworkInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {

class ScriptedNetworkInfo : public NetworkInfo {
public:
    explicit ScriptedNetworkInfo(bool supported = true, bool reachable = true, bool cellular = false)
        : supported_(supported), reachable_(reachable), cellular_(cellular) {}

    bool isSupported() override;
    bool isReachable() override;
    bool isCellular() override;
    SlotId addChangeListener(std::function<void()> listener) override;
    void removeChangeListener(SlotId id) override;

    // delayMs later on the current loop: the state becomes this one, then the change event fires.
    void scriptChange(bool reachable, bool cellular, double delayMs = 0);
    // While set, reading the reachability or the connection kind throws.
    void setFailing(bool failing) { failing_ = failing; }

    // The name of every call made to the extension, in order.
    const std::vector<std::string>& calls() const { return calls_; }
    std::size_t listenerCount() const { return changeListenerCount(); }

private:
    bool read(const char* call, bool value);

    bool supported_;
    bool reachable_;
    bool cellular_;
    bool failing_ = false;
    std::vector<std::string> calls_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace rt
