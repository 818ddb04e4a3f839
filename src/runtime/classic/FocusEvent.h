// Keyboard focus moving on the classic stage: the object that loses or gains it, and the other one.
#pragma once

#include "runtime/display/Event.h"

#include <string>

namespace rt::classic {

class DisplayObject;

class FocusEvent : public Event {
public:
    inline static const std::string FOCUS_IN{"focusIn"};
    inline static const std::string FOCUS_OUT{"focusOut"};

    FocusEvent(const std::string& type, DisplayObject* related) : Event(type, true), related_(related) {}
    // Gaining the focus from, or losing it to; null for none.
    DisplayObject* relatedObject() const { return related_; }

private:
    DisplayObject* related_;
};

} // namespace rt::classic
