// Whether a written document reads back into the same document.
#pragma once

#include "orvane/utils/Value.h"

#include <optional>
#include <string>

namespace storyrun {

class RoundTrip {
public:
    // None when both are the same, key order included; else where they first differ.
    static std::optional<std::string> compare(const orvane::Value& written, const orvane::Value& rewritten);
};

} // namespace storyrun
