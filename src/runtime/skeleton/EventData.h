// A named event that animations fire, such as "sound_click".
#pragma once
#include <string>

namespace rt {

struct EventData {
    std::string name;
};

} // namespace rt
