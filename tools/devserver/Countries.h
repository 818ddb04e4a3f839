// The country codes a guild may name: the two-letter ISO 3166-1 codes the game offers.
#pragma once

#include <string_view>

namespace devserver {

class Countries {
public:
    static bool known(std::string_view code);
};

} // namespace devserver
