/*
 * Keeps booster prices, first levels and task gifts in function-local static tables, built on
 * first use and then shared by reference. Prices and levels are looked up by a booster's runtime
 * class; prices fall back to the Booster entry, levels do not. Task gifts are stepped by id
 * through two separate lists, each wrapping to its own start.
 */
#include "match3/model/player/DataBoosters.h"

#include "match3/model/levels/Level.h"
#include "match3/model/player/BoosterBomb.h"
#include "match3/model/player/BoosterDuo.h"
#include "match3/model/player/BoosterFlies.h"
#include "match3/model/player/BoosterKillLineHorizontal.h"
#include "match3/model/player/BoosterKillLineVertical.h"
#include "match3/model/player/BoosterKillOne.h"

#include <charconv>
#include <cstdint>
#include <typeinfo>

namespace match3 {

namespace {

// The pointer leads into the table itself; it stays valid because the tables passed in are static
// and unchanging.
const unsigned* find(const DataBoosters::ClassTable& table, const std::type_index& cls) {
    for (const auto& [key, value] : table)
        if (key == cls)
            return &value;
    return nullptr;
}

// The entry of the booster's exact class, else the entry of Booster.
unsigned price(const DataBoosters::ClassTable& table, const Booster& booster) {
    // Booster is polymorphic, so typeid on the reference gives the runtime class: a BoosterBomb
    // has no pack entry and gets the Booster price, 1900.
    if (const unsigned* p = find(table, typeid(booster)))
        return *p;
    const unsigned* fallback = find(table, typeid(Booster));
    return fallback ? *fallback : 0;
}

// Decimal digits only, the whole text.
bool digits(std::string_view text, std::uint64_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    auto res = std::from_chars(text.data(), text.data() + text.size(), out);
    // Rejects text that runs on after the digits, such as "3x", and a number too large for 64
    // bits.
    return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

} // namespace

orvane::Value DataBoosters::Gift::toJSON() const {
    orvane::Value counts = orvane::Value::object();
    for (const auto& [type, count] : boosters)
        counts[type] = count;
    return orvane::Value{{"id", id}, {"tasks", tasks}, {"boosters", std::move(counts)}};
}

const DataBoosters::ClassTable& DataBoosters::PRICES_SINGLE() {
    // Holds the base entry alone, so each kind reaches 900 through the fallback in price().
    static const ClassTable table{{typeid(Booster), 900}};
    return table;
}

const DataBoosters::ClassTable& DataBoosters::PRICES_PACK3() {
    static const ClassTable table{
        {typeid(Booster), 1900},
        {typeid(BoosterDuo), 1900},
        {typeid(BoosterFlies), 1900},
        {typeid(BoosterKillOne), 1900},
        {typeid(BoosterKillLineHorizontal), 2900},
        {typeid(BoosterKillLineVertical), 2900},
    };
    return table;
}

const DataBoosters::ClassTable& DataBoosters::MIN_LEVELS() {
    static const ClassTable table{
        {typeid(BoosterBomb), 8},   {typeid(BoosterKillOne), 13},
        {typeid(BoosterDuo), 18},   {typeid(BoosterKillLineHorizontal), 23},
        {typeid(BoosterFlies), 28}, {typeid(BoosterKillLineVertical), 33},
    };
    return table;
}

const std::vector<DataBoosters::Gift>& DataBoosters::GIFTS_ORDER() {
    // Each id equals its position in the list, because getNextTaskGift uses the number in the id
    // as an index.
    static const std::vector<Gift> gifts{
        {"0", 7, {{"bomb", 3}}},           {"1", 5, {{"killOne", 3}}}, {"2", 5, {{"duo", 3}}},
        {"3", 5, {{"killHorizontal", 3}}}, {"4", 5, {{"flies", 3}}},   {"5", 5, {{"killVertical", 3}}},
    };
    return gifts;
}

const std::vector<DataBoosters::Gift>& DataBoosters::GIFTS_ROTATION() {
    static const std::vector<Gift> gifts{
        {"r0", 15, {{"bomb", 3}, {"killOne", 2}}},
        {"r1", 15, {{"duo", 3}, {"killHorizontal", 1}}},
        {"r2", 15, {{"flies", 3}, {"killVertical", 1}}},
    };
    return gifts;
}

unsigned DataBoosters::getPriceSingle(const Booster& booster) {
    return price(PRICES_SINGLE(), booster);
}

unsigned DataBoosters::getPriceThree(const Booster& booster) {
    return price(PRICES_PACK3(), booster);
}

bool DataBoosters::isAllowedOnLevel(const Booster& booster, const Level& level) {
    // There is no fallback to Booster here: BoosterMoves, for one, has no entry and is allowed on
    // every level.
    const unsigned* min = find(MIN_LEVELS(), typeid(booster));
    return !min || level.index() >= *min;
}

const DataBoosters::Gift& DataBoosters::getDefaultTaskGift() {
    return GIFTS_ORDER().front();
}

const DataBoosters::Gift& DataBoosters::getNextTaskGift(std::string_view id) {
    std::uint64_t n = 0;
    if (!id.empty() && id.front() == 'r') {
        const auto& rotation = GIFTS_ROTATION();
        if (!digits(id.substr(1), n))
            return getDefaultTaskGift();
        // Reducing n first keeps the + 1 from overflowing. With three gifts, "r2" gives (2 + 1) %
        // 3 = 0 and "r7" gives (1 + 1) % 3 = 2.
        return rotation[(n % rotation.size() + 1) % rotation.size()];
    }
    const auto& order = GIFTS_ORDER();
    // With six gifts, "4" leads to index 5, while "5" already meets n >= 5 and wraps to the first
    // gift, so n + 1 stays inside the list.
    if (!digits(id, n) || n >= order.size() - 1)
        return getDefaultTaskGift();
    return order[n + 1];
}

} // namespace match3
