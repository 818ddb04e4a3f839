// A detector owned by one gem: whether the gem fires now for one kind of event, and with what.
// Triggers only detect and record; the rules engine resolves what fired, highest priority first.
#pragma once

#include <string>

namespace match3 {

class Gem;

class Trigger {
public:
    static constexpr unsigned PRIORITY_LOW = 0;
    static constexpr unsigned PRIORITY_HIGH = 10;

    explicit Trigger(Gem& gem, unsigned priority = PRIORITY_LOW) : gem(&gem), priority(priority) {}
    virtual ~Trigger() = default;
    Trigger(const Trigger&) = delete;
    Trigger& operator=(const Trigger&) = delete;

    // The owner.
    Gem* const gem;
    unsigned priority;
    // The result of the last check.
    bool isTriggered = false;

    // Whether a fired trigger may still be processed.
    virtual bool isValid() const { return true; }
    virtual const char* className() const { return "Trigger"; }
    virtual std::string toString() const;
};

} // namespace match3
