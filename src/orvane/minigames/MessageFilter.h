// One subscriber of server messages: its unique name, the test a message must pass, whether the
// boot holds its messages back, and the signal that carries each message to it.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <string>

namespace orvane {

class MessageFilter {
public:
    MessageFilter(std::string name, std::function<bool(const Value&)> matches, bool isQueued)
        : name(std::move(name)), matches(std::move(matches)), isQueued(isQueued) {}

    const std::string name;
    rt::Signal<const Value&> signal;
    const std::function<bool(const Value&)> matches;
    const bool isQueued;
};

} // namespace orvane
