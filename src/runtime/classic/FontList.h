// The fonts the device has: the families fontconfig lists and the fonts registered at run time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt::classic {

class FontList {
public:
    FontList() = delete;

    // Registered names first, then the system's families, sorted, each once.
    static std::vector<std::string> families();
    // Whether a font of that name is registered or installed (family names compared without case).
    static bool has(std::string_view name);
};

} // namespace rt::classic
