/*
 * Stores crossfade times under ordered pairs of animation pointers and falls back to the default
 * time for a pair that was not set. Names are resolved once in setMix, so getMix compares only
 * pointers and expects animations of the same skeleton data.
 */
#include "runtime/skeleton/MixTable.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace rt {

namespace {

void checkSeconds(const char* op, double seconds) {
    // NaN would pass the comparison with 0, so the finite test is what rejects it.
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::logic_error(std::string(op) + ": mix time must be finite and not negative");
}

} // namespace

MixTable::MixTable(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_)
        throw std::logic_error("MixTable: no skeleton data");
}

void MixTable::setDefaultMix(double seconds) {
    checkSeconds("MixTable.setDefaultMix", seconds);
    defaultMix_ = seconds;
}

void MixTable::setMix(std::string_view from, std::string_view to, double seconds) {
    checkSeconds("MixTable.setMix", seconds);
    const Animation* a = data_->findAnimation(from);
    const Animation* b = data_->findAnimation(to);
    if (!a || !b)
        throw std::logic_error("MixTable.setMix: no animation " + std::string(a ? to : from));
    // Direction matters: with a default of 0.2 and walk to run set to 0.5, run to walk still takes
    // 0.2. Setting a pair again overwrites it.
    mixes_[{a, b}] = seconds;
}

double MixTable::getMix(const Animation* from, const Animation* to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

} // namespace rt
