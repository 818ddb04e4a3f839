// Interchangeable effects of which one is picked at random for each play.
#pragma once

#include "orvane/sound/SoundEffect.h"

#include <memory>
#include <vector>

namespace rt {
class Random;
}

namespace orvane {

class SoundEffectList {
public:
    SoundEffectList& add(std::shared_ptr<SoundEffect> se);
    SoundEffectList& addByName(const std::string& name, double volume = 1, bool once = false, double startAt = 0,
                               std::uint32_t loops = 0);
    // Uniform over the list; null when it is empty. The shared random stream by default.
    std::shared_ptr<SoundEffect> pick() const;
    std::shared_ptr<SoundEffect> pick(rt::Random& random) const;

    std::vector<std::shared_ptr<SoundEffect>> list;
};

} // namespace orvane
