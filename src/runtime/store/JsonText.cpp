/*
 * Scans JSON text for nesting and object size before the library parses it, so text over a limit
 * is refused before any value is built. The scan follows only strings, brackets and colons; other
 * syntax errors, mismatched brackets included, are left to the parser.
 */
#include "runtime/store/JsonText.h"

#include <string>
#include <vector>

namespace rt {

namespace {

constexpr std::size_t ARRAY = static_cast<std::size_t>(-1);

[[noreturn]] void refuse(std::size_t at, const std::string& what) {
    // The library counts bytes from 1, hence at + 1.
    throw nlohmann::ordered_json::parse_error::create(101, at + 1, what, nullptr);
}

} // namespace

nlohmann::ordered_json JsonText::parse(std::string_view text, std::size_t maxDepth, std::size_t maxMembers) {
    // Outside strings, one entry per open array or object: ARRAY, or the members of the object so
    // far (one per ':' at its level).
    std::vector<std::size_t> open;
    // Capped, so a huge maxDepth does not reserve memory up front.
    open.reserve(maxDepth < 64 ? maxDepth + 1 : 65);
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            // With maxDepth 2, the third bracket of "[[[" is refused.
            if (open.size() == maxDepth)
                refuse(i, "nesting deeper than " + std::to_string(maxDepth) + " levels");
            open.push_back(c == '[' ? ARRAY : 0);
            break;
        case ']':
        case '}':
            if (!open.empty())
                open.pop_back();
            break;
        case ':':
            // Repeated keys count each time.
            if (!open.empty() && open.back() != ARRAY && ++open.back() > maxMembers)
                refuse(i, "an object of more than " + std::to_string(maxMembers) + " members");
            break;
        default:
            break;
        }
    }
    return nlohmann::ordered_json::parse(text);
}

} // namespace rt
