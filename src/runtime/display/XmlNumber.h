// Reads a number attribute of the atlas and font descriptions: blanks and a leading "+" allowed,
// missing or empty gives the fallback, anything else that is not a finite number gives none.
#pragma once

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace rt {

inline std::optional<double> xmlNumber(const pugi::xml_node& node, const char* attribute, double fallback) {
    std::string_view text = node.attribute(attribute).as_string();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty())
        return fallback;
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace rt
