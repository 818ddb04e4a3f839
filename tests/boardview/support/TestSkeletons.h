// Skeletons made in the tests: named animations of given lengths and no pictures.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace rt {
class SkeletonData;
}

namespace board_test {

// Animation name → its length in seconds.
using Lengths = std::map<std::string, double>;

// A one-bone skeleton with those animations; attachments are left out.
std::shared_ptr<const rt::SkeletonData> skeletonOf(const Lengths& animations);

} // namespace board_test
