// The answer to one ranking query: the ranked items, highest score first, with their places; the
// player's own item when the query carried the player's score; and the friend the player has just
// overtaken, if any.
#pragma once

#include "orvane/minigames/ranking/FacebookRankingItem.h"
#include "orvane/utils/Value.h"

#include <memory>
#include <vector>

namespace orvane {

class FacebookRanking {
public:
    using Item = std::shared_ptr<FacebookRankingItem>;

    FacebookRanking() = default;
    explicit FacebookRanking(std::vector<Item> ranking);

    std::vector<Item> ranking;
    Item me;
    Item friendBeaten;

    // The items as the records a list of ranking tiles shows, in ranking order.
    Value records() const;
};

} // namespace orvane
