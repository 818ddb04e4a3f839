// UTF-8 text to code points for shaping and line breaking; a broken sequence reads as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace rt {

class Utf8 {
public:
    Utf8() = delete;

    // Replaces out's contents (keeping its capacity).
    static void decode(std::string_view text, std::u32string& out);
};

} // namespace rt
