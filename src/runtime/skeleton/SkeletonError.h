// What reading a broken skeleton document throws: the message names the part that is wrong, such
// as "skeleton: bones[2].parent: unknown bone \"arm\"".
#pragma once
#include <stdexcept>
#include <string>

namespace rt {

class SkeletonError : public std::runtime_error {
public:
    explicit SkeletonError(const std::string& what) : std::runtime_error("skeleton: " + what) {}
};

} // namespace rt
