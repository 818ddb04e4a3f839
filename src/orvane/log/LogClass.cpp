/*
 * Splits a dotted class name at its last dot on each call, storing only the full name.
 */
#include "orvane/log/LogClass.h"

namespace orvane {

LogClass::LogClass(std::string qualifiedName) : qualifiedName_(std::move(qualifiedName)) {}

// The view points into qualifiedName_, so it must not outlive this object.
std::string_view LogClass::name() const {
    std::string_view q = qualifiedName_;
    auto dot = q.rfind('.');
    return dot == std::string_view::npos ? q : q.substr(dot + 1);
}

std::string_view LogClass::package() const {
    std::string_view q = qualifiedName_;
    auto dot = q.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : q.substr(0, dot);
}

std::vector<std::string> LogClass::packages() const {
    std::string_view pack = package();
    std::vector<std::string> out;
    if (pack.empty()) {
        out.emplace_back();
        return out;
    }
    // Each pass drops the last segment: "a.b" gives "a.b", then "a", where no dot is left and the
    // loop ends.
    while (true) {
        out.emplace_back(pack);
        auto dot = pack.rfind('.');
        if (dot == std::string_view::npos)
            break;
        pack = pack.substr(0, dot);
    }
    return out;
}

} // namespace orvane
