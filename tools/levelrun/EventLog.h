// What the engine told the views during a run, one entry per call or grid signal, in order,
// each with the frame it came in (0 while the level is built).
#pragma once

#include "orvane/utils/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelrun {

class HeadlessLoop;

class EventLog {
public:
    struct Event {
        std::uint64_t frame;
        std::string name;
        // Texts and numbers.
        orvane::Value args;
    };

    explicit EventLog(const HeadlessLoop& loop) : loop_(&loop) {}

    void record(std::string name, orvane::Value args = orvane::Value::array());
    const std::vector<Event>& events() const { return events_; }

    // "frame name arg arg…"
    static std::string text(const Event& event);
    // {"event": name, "frame": n, "args": […]}
    static orvane::Value json(const Event& event);

private:
    const HeadlessLoop* loop_;
    std::vector<Event> events_;
};

} // namespace levelrun
