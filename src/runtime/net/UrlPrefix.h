// Schemes and store links are compared without regard to case ("HTTPS://" is https).
#pragma once

#include <string_view>

namespace rt {

// True when `text` starts with `lowerPrefix`, letters compared case-insensitively; the prefix is
// written in lower case.
bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix);

} // namespace rt
