/*
 * Converts a ranked item to a list record and back. Reading requires just the friend object; other
 * fields that are missing or unusable get defaults.
 */
#include "orvane/minigames/ranking/FacebookRankingItem.h"

#include <limits>
#include <utility>

namespace orvane {

namespace {

// The range is checked in 64 bits before the cast, so a value such as -1 gives the fallback
// instead of wrapping to a huge place.
unsigned unsignedOf(const Value& record, const char* key, unsigned fallback) {
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer() || found->get<std::int64_t>() < 0 ||
        found->get<std::int64_t>() > std::numeric_limits<unsigned>::max())
        return fallback;
    return static_cast<unsigned>(found->get<std::int64_t>());
}

} // namespace

FacebookRankingItem::FacebookRankingItem(FacebookFriend f, double score) : friend_(std::move(f)), score(score) {}

Value FacebookRankingItem::toRecord() const {
    return {{"friend", friend_.toJSON()}, {"position", position}, {"score", score}, {"stars", stars}};
}

std::optional<FacebookRankingItem> FacebookRankingItem::fromRecord(const Value& record) {
    if (!record.is_object() || !record.contains("friend") || !record["friend"].is_object())
        return std::nullopt;
    const auto score = record.find("score");
    FacebookRankingItem item(FacebookFriend::fromJSON(record["friend"]),
                             score != record.end() && score->is_number() ? score->get<double>() : 0);
    // A record without a usable position reads as not ranked yet, which is not the same as a place
    // of 0.
    item.position = unsignedOf(record, "position", UNRANKED);
    item.stars = unsignedOf(record, "stars", 0);
    return item;
}

} // namespace orvane
