// The table the build writes from the splash picture files.
#pragma once

#include <cstddef>
#include <string_view>

namespace pwk::splash_data {

struct Entry {
    std::string_view name;
    const unsigned char* bytes;
    std::size_t size;
};

extern const Entry entries[];
extern const std::size_t count;

} // namespace pwk::splash_data
