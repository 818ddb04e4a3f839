// How long one animation crossfades into the next on a track, by pair of animations, with a
// default for pairs not listed (0: switch at once).
#pragma once
#include "runtime/skeleton/SkeletonData.h"
#include <map>
#include <memory>
#include <string_view>
#include <utility>

namespace rt {

class MixTable {
public:
    // Throws std::logic_error without data.
    explicit MixTable(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    double defaultMix() const { return defaultMix_; }
    // Throws std::logic_error for a negative or non-finite time.
    void setDefaultMix(double seconds);
    // Throws std::logic_error for unknown names or a negative or non-finite time.
    void setMix(std::string_view from, std::string_view to, double seconds);
    double getMix(const Animation* from, const Animation* to) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::map<std::pair<const Animation*, const Animation*>, double> mixes_;
    double defaultMix_ = 0;
};

} // namespace rt
