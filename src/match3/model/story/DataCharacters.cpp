/*
 * Expands a compact character table into two opposite maps between participant codes and short
 * codes, plus the lists of ids and participant codes. All of it is built in one pass on first use
 * and does not change afterwards. Short codes are made of positions, so reordering the characters
 * or the shared expressions would change the meaning of codes already stored.
 */
#include "match3/model/story/DataCharacters.h"

#include <cstddef>
#include <map>

namespace match3 {

namespace {

struct Character {
    std::string_view id;
    // One digit per expression, its index in the shared list, in the character's own order.
    std::string_view expressions;
};

// Expression indices: 0 normal, 1 happy, 2 sad, 3 puzzled, 4 idea, 5 blushing, 6 angry,
// 7 surprised, 8 innocent, 9 crying.
constexpr Character CHARACTERS[] = {
    {"hero", "012345"},  {"grandma", "0123"}, {"mayor", "01235"}, {"handyman", "013"},
    {"chef", "0123"},    {"grocer", "01253"}, {"artist", "0123"}, {"critique", "0167"},
    {"oldlady", "0167"}, {"boy", "01389"},    {"girl", "01389"},
};

struct Tables {
    std::vector<std::string> all;
    std::vector<std::string> fullList;
    // std::less<> lets find() take a string_view without building a string for the lookup.
    std::map<std::string, std::string, std::less<>> fullByShort;
    std::map<std::string, std::string, std::less<>> shortByFull;
};

const Tables& tables() {
    static const Tables built = [] {
        Tables t;
        for (std::size_t i = 0; i < std::size(CHARACTERS); ++i) {
            const Character& character = CHARACTERS[i];
            t.all.emplace_back(character.id);
            for (const char digit : character.expressions) {
                // One digit per expression limits the index to 0 to 9, which just covers the ten
                // entries of EXPRESSIONS.
                const auto e = static_cast<std::size_t>(digit - '0');
                std::string full = std::string(character.id) + "_" + std::string(DataCharacters::EXPRESSIONS[e]);
                // "girl" is at index 10 and "crying" at 9, so "girl_crying" pairs with "10_9".
                std::string shortCode = std::to_string(i) + "_" + std::to_string(e);
                t.fullByShort.emplace(shortCode, full);
                t.shortByFull.emplace(full, shortCode);
                // Moved from last, because both maps above still need to copy the text.
                t.fullList.push_back(std::move(full));
            }
        }
        return t;
    }();
    return built;
}

} // namespace

const std::vector<std::string>& DataCharacters::ALL() {
    return tables().all;
}

const std::vector<std::string>& DataCharacters::EXPRESSIONS_FULL_LIST() {
    return tables().fullList;
}

std::string DataCharacters::getFullCharacterExpression(std::string_view shortCode) {
    const auto& map = tables().fullByShort;
    const auto found = map.find(shortCode);
    return found != map.end() ? found->second : std::string(EXPRESSIONS_FULL_DEFAULT);
}

std::optional<std::string> DataCharacters::getShortCharacterExpression(std::string_view code) {
    const auto& map = tables().shortByFull;
    const auto found = map.find(code);
    if (found == map.end())
        return std::nullopt;
    return found->second;
}

} // namespace match3
