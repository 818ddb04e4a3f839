// A key pressed or released, dispatched on the stage: the key code (letters and digits as their
// upper-case characters, 86 for V; Enter 13, Escape 27, arrows 37 to 40…), the key's own character
// (letters in upper case with shift; typed text comes through text input, not here), and the
// modifier keys held.
#pragma once

#include "runtime/display/Event.h"

#include <string>

namespace rt {

class KeyboardEvent : public Event {
public:
    inline static const std::string KEY_DOWN{"keyDown"};
    inline static const std::string KEY_UP{"keyUp"};

    KeyboardEvent(const std::string& type, unsigned keyCode, unsigned charCode, bool alt, bool ctrl, bool shift)
        : Event(type), keyCode_(keyCode), charCode_(charCode), alt_(alt), ctrl_(ctrl), shift_(shift) {}

    // 0 for a key that has no code.
    unsigned keyCode() const { return keyCode_; }
    // 0 for a key without a character of its own.
    unsigned charCode() const { return charCode_; }
    bool altKey() const { return alt_; }
    bool ctrlKey() const { return ctrl_; }
    bool shiftKey() const { return shift_; }

private:
    unsigned keyCode_;
    unsigned charCode_;
    bool alt_;
    bool ctrl_;
    bool shift_;
};

} // namespace rt
