// Files dropped on the window: their full paths, and the pointer's point on the stage when they
// were dropped. The window sends one event for all files of one drop, on the native stage.
#pragma once

#include "runtime/display/Event.h"

#include <string>
#include <vector>

namespace rt {

class NativeDropEvent : public Event {
public:
    inline static const std::string DROP{"nativeDragDrop"};

    NativeDropEvent(std::vector<std::string> files, double stageX, double stageY)
        : Event(DROP, false), files_(std::move(files)), stageX_(stageX), stageY_(stageY) {}

    const std::vector<std::string>& files() const { return files_; }
    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }

private:
    std::vector<std::string> files_;
    double stageX_;
    double stageY_;
};

} // namespace rt
