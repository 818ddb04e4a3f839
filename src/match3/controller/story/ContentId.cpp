/*
 * Checks ids against a fixed ASCII set, whatever the locale, and builds the error for a refused
 * one.
 */
#include "match3/controller/story/ContentId.h"

#include <algorithm>

namespace match3 {

bool ContentId::isValid(std::string_view id) {
    // all_of is true for an empty range, so the empty id is refused separately.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

orvane::Err ContentId::invalid(std::string_view kind, std::string_view id) {
    return orvane::Err(orvane::Err::INVALID_DATA, orvane::Value{{"kind", std::string(kind)}, {"id", std::string(id)}});
}

} // namespace match3
