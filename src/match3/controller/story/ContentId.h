// The ids of chapters and zones become content-store keys ("story/chapter/" + id, "track/zone/" +
// id): only letters, digits, "_" and "-" may reach the store, so an id can neither name another key
// nor add one to a request's key list.
#pragma once

#include "orvane/Err.h"

#include <string_view>

namespace match3 {

class ContentId {
public:
    ContentId() = delete;

    // One or more of [A-Za-z0-9_-].
    static bool isValid(std::string_view id);
    // "invalidData" whose data names what was refused: {"kind": kind, "id": id}.
    static orvane::Err invalid(std::string_view kind, std::string_view id);
};

} // namespace match3
