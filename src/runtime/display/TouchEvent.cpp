/*
 * Filters the touches of one event by object and phase, and delivers that event up the parent
 * chain. The caller passes one Visited list through all dispatchFrom calls of a round, which is
 * what keeps an object from being notified twice.
 */
#include "runtime/display/TouchEvent.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>
#include <memory>

namespace rt {

TouchEvent::TouchEvent(std::vector<Touch> touches, double timestamp, bool shiftKey, bool ctrlKey)
    : Event(TOUCH, true), touches_(std::move(touches)), timestamp_(timestamp), shiftKey_(shiftKey), ctrlKey_(ctrlKey) {}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    // The pointers refer into touches_, so they are valid only as long as the event.
    for (const Touch& t : touches_)
        if ((!phase || t.phase() == *phase) && t.isTouching(target))
            out.push_back(&t);
    return out;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase, int id) const {
    for (const Touch& t : touches_)
        if ((id == -1 || t.id() == id) && (!phase || t.phase() == *phase) && t.isTouching(target))
            return &t;
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    return std::any_of(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.isTouching(target); });
}

void TouchEvent::dispatchFrom(DisplayObject& target, Visited& visited) {
    target_ = &target;
    // The same event object is sent from several targets, so a stop from an earlier chain must not
    // carry over.
    stopsPropagation_ = stopsImmediatePropagation_ = false;
    // Listeners may remove or release objects. The path is fixed before the first one runs, and
    // keep holds its shared objects alive until the end.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    std::vector<DisplayObject*> chain;
    for (DisplayObject* o = &target; o; o = o->parent()) {
        chain.push_back(o);
        if (auto held = o->weak_from_this().lock())
            keep.push_back(std::move(held));
    }
    for (DisplayObject* o : chain) {
        auto seen = std::find_if(visited.begin(), visited.end(), [o](const auto& v) { return v.first == o; });
        if (seen != visited.end()) {
            // An ancestor that stopped the event blocks this chain too; one that let it pass is
            // skipped and the climb goes on.
            if (seen->second)
                break;
            continue;
        }
        o->invokeListeners(*this);
        visited.emplace_back(o, stopsPropagation_);
        if (stopsPropagation_)
            break;
    }
}

} // namespace rt
