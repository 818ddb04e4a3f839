// The error of bad input to the display: an image, atlas or font description that cannot be read.
#pragma once

#include <stdexcept>
#include <string>

namespace rt {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace rt
