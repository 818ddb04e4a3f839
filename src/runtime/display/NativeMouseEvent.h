// A pointer event of the native stage (the window itself, under both display lists): wheel turns,
// the right and middle buttons, the context menu, plain presses and clicks. Positions are window
// pixels, the space Scene::windowToStage converts from.
#pragma once

#include "runtime/display/Event.h"

#include <string>

namespace rt {

class NativeMouseEvent : public Event {
public:
    inline static const std::string MOUSE_DOWN{"mouseDown"};
    inline static const std::string CLICK{"click"};
    inline static const std::string MOUSE_WHEEL{"mouseWheel"};
    inline static const std::string MIDDLE_CLICK{"middleClick"};
    inline static const std::string MIDDLE_MOUSE_DOWN{"middleMouseDown"};
    inline static const std::string MIDDLE_MOUSE_UP{"middleMouseUp"};
    inline static const std::string RIGHT_CLICK{"rightClick"};
    inline static const std::string RIGHT_MOUSE_DOWN{"rightMouseDown"};
    inline static const std::string RIGHT_MOUSE_UP{"rightMouseUp"};
    inline static const std::string CONTEXT_MENU{"contextMenu"};

    // Every native pointer event bubbles.
    NativeMouseEvent(const std::string& type, double stageX, double stageY, double delta = 0, bool alt = false,
                     bool ctrl = false, bool shift = false)
        : Event(type, true), stageX_(stageX), stageY_(stageY), delta_(delta), alt_(alt), ctrl_(ctrl), shift_(shift) {}

    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }
    // Wheel lines, positive away from the user; 0 for the other events.
    double delta() const { return delta_; }
    bool altKey() const { return alt_; }
    bool ctrlKey() const { return ctrl_; }
    bool shiftKey() const { return shift_; }

private:
    double stageX_;
    double stageY_;
    double delta_;
    bool alt_;
    bool ctrl_;
    bool shift_;
};

} // namespace rt
