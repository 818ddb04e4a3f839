// How a display object's pixels combine with what lies below; `inherit` takes the parent's mode.
#pragma once

#include <string_view>

namespace rt {

enum class BlendMode { inherit, normal, none, add, multiply, screen, erase, below };

inline std::string_view blendModeName(BlendMode mode) {
    switch (mode) {
    case BlendMode::inherit:
        return "auto";
    case BlendMode::normal:
        return "normal";
    case BlendMode::none:
        return "none";
    case BlendMode::add:
        return "add";
    case BlendMode::multiply:
        return "multiply";
    case BlendMode::screen:
        return "screen";
    case BlendMode::erase:
        return "erase";
    case BlendMode::below:
        return "below";
    }
    return "normal";
}

} // namespace rt
