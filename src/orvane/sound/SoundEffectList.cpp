/*
 * Builds a list of effects and draws one by scaling a random number to the list's length.
 */
#include "orvane/sound/SoundEffectList.h"

#include "runtime/random/Random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvane {

SoundEffectList& SoundEffectList::add(std::shared_ptr<SoundEffect> se) {
    if (!se)
        throw std::logic_error("add: the effect is null");
    // Nulls added this way are refused, so they cannot be mistaken for pick's empty-list result.
    list.push_back(std::move(se));
    return *this;
}

SoundEffectList& SoundEffectList::addByName(const std::string& name, double volume, bool once, double startAt,
                                            std::uint32_t loops) {
    return add(std::make_shared<SoundEffect>(name, volume, once, startAt, loops));
}

std::shared_ptr<SoundEffect> SoundEffectList::pick() const {
    return pick(rt::Random::shared());
}

std::shared_ptr<SoundEffect> SoundEffectList::pick(rt::Random& random) const {
    if (list.empty())
        return nullptr;
    // With four effects, 0.6 gives 2.4 and so index 2; the clamp below keeps a draw of exactly 1
    // inside the list.
    const auto index = static_cast<std::size_t>(std::floor(random.next() * static_cast<double>(list.size())));
    return list[std::min(index, list.size() - 1)];
}

} // namespace orvane
