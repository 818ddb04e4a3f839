/*
 * Builds events and casts their targets to display objects, which needs the full class the header
 * only declares; unset targets give null.
 */
#include "runtime/display/Event.h"

#include "runtime/display/DisplayObject.h"

namespace rt {

Event::Event(std::string type, bool bubbles, std::any data)
    : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data)) {}

DisplayObject* Event::targetObject() const {
    return dynamic_cast<DisplayObject*>(target_);
}
DisplayObject* Event::currentTargetObject() const {
    return dynamic_cast<DisplayObject*>(currentTarget_);
}

} // namespace rt
