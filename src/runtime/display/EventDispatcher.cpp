/*
 * Keeps listeners in order of registration and calls those whose type matches an event. Removal
 * only flags an entry; compact() erases the flagged ones once no dispatch on this object is
 * running, so a listener may remove itself or others in the middle of a run.
 */
#include "runtime/display/EventDispatcher.h"

#include "runtime/loop/Loop.h"

#include <algorithm>

namespace rt {

ListenerId EventDispatcher::addEventListener(std::string type, EventListener listener) {
    if (!listener)
        throw std::logic_error("addEventListener: the listener is empty");
    const ListenerId id = nextId_++;
    entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(type), std::move(listener)}));
    return id;
}

bool EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& e : entries_) {
        if (e->id == id && !e->removed) {
            e->removed = true;
            dirty_ = true;
            compact();
            return true;
        }
    }
    return false;
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    for (auto& e : entries_) {
        if (type.empty() || e->type == type) {
            e->removed = true;
            dirty_ = true;
        }
    }
    compact();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return !e->removed && e->type == type; });
}

void EventDispatcher::dispatchEvent(Event& event) {
    // An event that already has a target keeps it when it is dispatched again elsewhere.
    if (!event.target_)
        event.target_ = this;
    invokeListeners(event);
}

void EventDispatcher::dispatchEventWith(std::string type, bool bubbles, std::any data) {
    // A bubbling event is built even without listeners here, since other objects may listen for
    // it.
    if (!hasEventListener(type) && !bubbles)
        return;
    Event event(std::move(type), bubbles, std::move(data));
    dispatchEvent(event);
}

void EventDispatcher::invokeListeners(Event& event) {
    if (entries_.empty())
        return;
    event.currentTarget_ = this;
    ++depth_;
    // Listeners added meanwhile land past n: with 2 entries, a third added by the first is not
    // reached. Nothing is erased while depth_ is above 0, so indices below n stay valid.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && !event.stopsImmediatePropagation_; ++i) {
        Entry* e = entries_[i].get();
        if (e->removed || e->type != event.type_)
            continue;
        try {
            e->fn(event);
        } catch (...) {
            // Catching here also lets the loop go on to --depth_, without which compact() would no
            // longer erase anything.
            Loop::current().reportUncaught(std::current_exception());
        }
    }
    --depth_;
    compact();
}

void EventDispatcher::compact() {
    if (depth_ > 0 || !dirty_)
        return;
    std::erase_if(entries_, [](const auto& e) { return e->removed; });
    dirty_ = false;
}

} // namespace rt
