// A pointer event of the classic layer (bubbling): stage and local position, the wheel's lines,
// the button held and the modifier keys, and a default action that listeners can prevent.
#pragma once

#include "runtime/display/Event.h"
#include "runtime/display/Point.h"

#include <string>

namespace rt::classic {

class MouseEvent : public Event {
public:
    inline static const std::string MOUSE_DOWN{"mouseDown"};
    inline static const std::string MOUSE_UP{"mouseUp"};
    inline static const std::string MOUSE_MOVE{"mouseMove"};
    inline static const std::string CLICK{"click"};
    inline static const std::string MOUSE_OVER{"mouseOver"};
    inline static const std::string MOUSE_OUT{"mouseOut"};
    inline static const std::string ROLL_OVER{"rollOver"};
    inline static const std::string ROLL_OUT{"rollOut"};
    inline static const std::string MOUSE_WHEEL{"mouseWheel"};
    inline static const std::string RIGHT_MOUSE_DOWN{"rightMouseDown"};
    inline static const std::string RIGHT_MOUSE_UP{"rightMouseUp"};
    inline static const std::string RIGHT_CLICK{"rightClick"};
    inline static const std::string MIDDLE_MOUSE_DOWN{"middleMouseDown"};
    inline static const std::string MIDDLE_MOUSE_UP{"middleMouseUp"};
    inline static const std::string MIDDLE_CLICK{"middleClick"};

    MouseEvent(const std::string& type, double stageX, double stageY, bool bubbles = true, double delta = 0,
               bool buttonDown = false, bool alt = false, bool ctrl = false, bool shift = false)
        : Event(type, bubbles), stageX_(stageX), stageY_(stageY), delta_(delta), buttonDown_(buttonDown), alt_(alt),
          ctrl_(ctrl), shift_(shift) {}

    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }
    // In the space of the object whose listeners run now.
    Point local() const;
    double delta() const { return delta_; }
    bool buttonDown() const { return buttonDown_; }
    bool altKey() const { return alt_; }
    bool ctrlKey() const { return ctrl_; }
    bool shiftKey() const { return shift_; }

    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    double stageX_, stageY_, delta_;
    bool buttonDown_, alt_, ctrl_, shift_;
    bool defaultPrevented_ = false;
};

} // namespace rt::classic
