/*
 * Derives a level's position, tracking names, release state and text form from its own fields and
 * its episode. The episode link is optional: without it the index is 0 and the level counts as
 * unpublished.
 */
#include "match3/model/levels/Level.h"

#include "match3/model/levels/Episode.h"
#include "match3/model/player/Booster.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace match3 {

namespace {

// A score as the game prints numbers: whole values without a fraction.
std::string numberText(double v) {
    // The bound keeps the cast within long long. 4500.0 prints as "4500"; 2.5, huge values and
    // non-finite ones go to to_chars.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the string is cut at the returned end.
    return std::string(buf, res.ptr);
}

} // namespace

unsigned Level::index() const {
    if (!episode)
        return 0;
    const auto& list = episode->levels;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<unsigned>(i + 1);
    return 0;
}

std::string Level::trackingIndex() const {
    char buf[32];
    if (episode) {
        std::snprintf(buf, sizeof buf, "%03u-%04u", episode->index(), index());
    } else {
        std::snprintf(buf, sizeof buf, "%s-%04u", "???", index());
    }
    return buf;
}

std::string Level::trackingId() const {
    return trackingIndex() + " #" + id;
}

bool Level::published() const {
    // With published at 3, the levels at index 1 to 3 are out and the fourth is not.
    return episode && episode->published > 0 && index() <= episode->published;
}

std::string Level::toString() const {
    std::string out = "Level " + id;
    // A completed level reads like "Level 12 3* (4500)", a locked one like "Level 12 (2)", with
    // the state's number.
    if (isCompleted()) {
        out += " " + std::to_string(stars) + "* (" + numberText(score) + ")";
    } else {
        out += " (" + std::to_string(state) + ")";
    }
    return out;
}

} // namespace match3
