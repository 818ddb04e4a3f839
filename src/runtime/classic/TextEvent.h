// Text for a classic object: typed text for the focus, or the address of a clicked link.
#pragma once

#include "runtime/display/Event.h"

#include <string>

namespace rt::classic {

class TextEvent : public Event {
public:
    inline static const std::string TEXT_INPUT{"textInput"};
    inline static const std::string LINK{"link"};

    TextEvent(const std::string& type, std::string text) : Event(type, true), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace rt::classic
