/*
 * Numbers each distinct text in order of first request, from one table guarded by a mutex.
 */
#include "match3/model/game/gems/types/MatchIds.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace match3 {

namespace {

// With is_transparent and equal_to<>, find takes the string_view directly and builds no
// std::string for a known text.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

} // namespace

MatchIds::Id MatchIds::of(std::string_view match) {
    static std::mutex lock;
    static std::unordered_map<std::string, Id, TextHash, std::equal_to<>> ids;
    const std::lock_guard<std::mutex> hold(lock);
    if (auto it = ids.find(match); it != ids.end())
        return it->second;
    // The size before insertion is the next free id: 0, then 1. Nothing is erased, so no id is
    // given twice.
    const Id id = static_cast<Id>(ids.size());
    ids.emplace(std::string(match), id);
    return id;
}

} // namespace match3
