// A touch of the classic layer (bubbling): the touch's id, whether it is the first finger, its
// stage position, and a default action that listeners can prevent.
#pragma once

#include "runtime/display/Event.h"
#include "runtime/display/Point.h"

#include <string>

namespace rt::classic {

class TouchEvent : public Event {
public:
    inline static const std::string TOUCH_BEGIN{"touchBegin"};
    inline static const std::string TOUCH_MOVE{"touchMove"};
    inline static const std::string TOUCH_END{"touchEnd"};
    inline static const std::string TOUCH_TAP{"touchTap"};

    TouchEvent(const std::string& type, int touchPointID, bool isPrimary, double stageX, double stageY)
        : Event(type, true), id_(touchPointID), primary_(isPrimary), stageX_(stageX), stageY_(stageY) {}

    int touchPointID() const { return id_; }
    bool isPrimaryTouchPoint() const { return primary_; }
    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }
    Point local() const;

    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    int id_;
    bool primary_;
    double stageX_, stageY_;
    bool defaultPrevented_ = false;
};

} // namespace rt::classic
