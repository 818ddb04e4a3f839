// Listeners by event type. Listeners added during a dispatch wait for the next one; removed ones
// are not called. A listener that throws is reported to the loop's uncaught-error handler and the
// dispatch goes on.
#pragma once

#include "runtime/display/Event.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using ListenerId = std::uint64_t;
using EventListener = std::function<void(Event&)>;

class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId addEventListener(std::string type, EventListener listener);
    bool removeEventListener(ListenerId id);
    // All listeners of the type; of every type when it is empty.
    void removeEventListeners(std::string_view type = {});
    bool hasEventListener(std::string_view type) const;

    virtual void dispatchEvent(Event& event);
    void dispatchEventWith(std::string type, bool bubbles = false, std::any data = {});

protected:
    // Runs this object's listeners of the event's type with the object as current target.
    void invokeListeners(Event& event);

private:
    friend class TouchEvent;

    struct Entry {
        ListenerId id;
        std::string type;
        EventListener fn;
        bool removed = false;
    };
    void compact();

    // Entries stay at one address while a listener runs, even if others are added meanwhile.
    std::vector<std::unique_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

} // namespace rt
