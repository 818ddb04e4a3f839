#include "runtime/store/JsonText.h"

#include <string>

namespace rt {

namespace {

// The offset where the nesting first passes limit, or the text's size when it never does.
std::size_t tooDeepAt(std::string_view text, std::size_t limit, std::size_t& deepest) {
    std::size_t level = 0;
    deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++level > deepest)
                deepest = level;
            if (level > limit)
                return i;
        } else if ((c == ']' || c == '}') && level > 0) {
            --level;
        }
    }
    return text.size();
}

} // namespace

std::size_t JsonText::depth(std::string_view text, std::size_t limit) {
    std::size_t deepest = 0;
    tooDeepAt(text, limit, deepest);
    return deepest;
}

nlohmann::ordered_json JsonText::parse(std::string_view text, std::size_t maxDepth) {
    std::size_t deepest = 0;
    const std::size_t at = tooDeepAt(text, maxDepth, deepest);
    if (at < text.size())
        throw nlohmann::ordered_json::parse_error::create(
            101, at + 1, "nesting deeper than " + std::to_string(maxDepth) + " levels", nullptr);
    return nlohmann::ordered_json::parse(text);
}

} // namespace rt
