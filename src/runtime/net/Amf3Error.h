// What the AMF3 decoder throws for a stream it cannot read, with the offset where it stopped.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace rt {

class Amf3Error : public std::runtime_error {
public:
    Amf3Error(const std::string& message, std::size_t offset)
        : std::runtime_error("amf3: " + message + " at byte " + std::to_string(offset)), offset_(offset) {}
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

} // namespace rt
