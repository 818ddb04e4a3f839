/*
 * Ranks the player among friends, separately for each score field. getRanking() asks source() for
 * the field's list, which comes from the cache, from a load already running or from a new load().
 * rank() then enters the player's score, sorts that shared list in place and numbers it. The
 * player's item survives a reload, so its previous place can be compared with the new one.
 * checkChanges() takes the same path and compares the scores with those saved locally.
 */
#include "orvane/minigames/ranking/MiniGameRanking.h"

#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/community/MiniGameCommunityViews.h"
#include "orvane/utils/LocalData.h"
#include "orvane/utils/TimeUtils.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

Log& log() {
    static Log& instance = Log::use(LogClass("orvane.minigames.ranking.MiniGameRanking"));
    return instance;
}

// Scores are compared place by place, so two friends who swap places with the same scores on the
// board do not count as a change.
bool sameScores(const Value& seen, const Value& scores) {
    if (!seen.is_array() || seen.size() != scores.size())
        return false;
    for (std::size_t i = 0; i < scores.size(); ++i)
        if (!seen[i].is_number() || seen[i].get<double>() != scores[i].get<double>())
            return false;
    return true;
}

} // namespace

MiniGameRanking::MiniGameRanking(MiniGame* game)
    : IMiniGameRanking(game), record_(std::make_unique<LocalData>(RECORD)) {
    MiniGameCommunityViews::install();
    if (!record_->data().is_object())
        record_->data() = Value::object();
}

MiniGameRanking::~MiniGameRanking() = default;

bool MiniGameRanking::hasSocialId() const {
    const auto& id = game->member->me()->facebookId;
    return id && !id->empty();
}

bool MiniGameRanking::isOwn(const std::string& fbId) const {
    return fbId == "me" || (hasSocialId() && fbId == *game->member->me()->facebookId);
}

Promise<FacebookRanking> MiniGameRanking::getRanking(const std::string& field, std::optional<double> myScore,
                                                     double maxAge) {
    // NaN has no order and would break the comparison the sort relies on, so it counts as no
    // score.
    if (myScore && std::isnan(*myScore))
        myScore.reset();
    const std::weak_ptr<void> life = lifeToken();
    return source(field, maxAge).then([this, life, myScore](const List& list) -> FacebookRanking {
        if (life.expired())
            throw Reason(LOAD_ERROR);
        return rank(list, myScore);
    });
}

Promise<MiniGameRanking::List> MiniGameRanking::source(const std::string& name, double maxAge) {
    // Without a social id nothing is loaded or cached; rank() then returns the player alone, or an
    // empty ranking when there is no score.
    if (!hasSocialId())
        return Promise<List>::resolvedWith(std::make_shared<std::vector<Item>>());
    Field& field = fields_[name];
    // The age must be below maxAge, in the unit of TimeUtils::now(): with 60000 a list of age
    // 45000 is reused and one of 60000 is not. A maxAge of 0 skips the cache but still joins a
    // running load.
    if (maxAge > 0 && field.list && field.loadedAt && TimeUtils::now() - *field.loadedAt < maxAge)
        return Promise<List>::resolvedWith(field.list);
    if (field.loading)
        return *field.loading;
    return load(name);
}

Promise<MiniGameRanking::List> MiniGameRanking::load(const std::string& name) {
    const std::weak_ptr<void> life = lifeToken();
    Promise<List> loading = game->server->loadFriends(name).then(
        [this, life, name](const Value& reply) -> List {
            // After dispose() the lookup in fields_ would create the entry again, so a late answer
            // stops here.
            if (life.expired() || disposed_)
                throw Reason(LOAD_ERROR);
            // Cleared before the reply is checked, so that a bad answer does not block the next
            // attempt.
            fields_[name].loading.reset();
            if (!reply.is_object()) {
                log().warn("loadFriends:", name, "answer is not an object");
                throw Reason(LOAD_ERROR);
            }
            return listOfReply(name, reply);
        },
        [this, life, name](const Reason& reason) -> List {
            if (!life.expired() && !disposed_) {
                fields_[name].loading.reset();
                log().warn("loadFriends:", name, "failed:", reason.message());
            }
            // Callers get the same reason for any failed load; the details go to the log.
            throw Reason(LOAD_ERROR);
        });
    fields_[name].loading = loading;
    return loading;
}

// Builds a new list and puts it in the cache when it is complete. Friends get new items, while the
// player's item is carried over with its place and score.
MiniGameRanking::List MiniGameRanking::listOfReply(const std::string& name, const Value& reply) {
    Field& field = fields_[name];
    auto list = std::make_shared<std::vector<Item>>();
    // The player's item, with the score an earlier query gave it, stays the same object.
    if (field.list) {
        const auto own = std::find_if(field.list->begin(), field.list->end(),
                                      [this](const Item& item) { return item && isOwn(item->friend_.id); });
        if (own != field.list->end())
            list->push_back(*own);
    }
    for (const auto& [fbId, score] : reply.items()) {
        // The player is ranked by the score the game gives, not by what the server holds.
        if (isOwn(fbId))
            continue;
        if (!score.is_number()) {
            log().warn("loadFriends:", name, "score of", fbId, "is not a number");
            continue;
        }
        // An id that yields no friend is left out, as there is nobody to show for the score.
        std::optional<FacebookFriend> f = game->member->getFacebookFriend(fbId);
        if (!f)
            continue;
        list->push_back(std::make_shared<FacebookRankingItem>(std::move(*f), score.get<double>()));
    }
    field.list = list;
    field.loadedAt = TimeUtils::now();
    return list;
}

FacebookRanking MiniGameRanking::rank(const List& list, std::optional<double> myScore) {
    // Nulls go first, because the search and the sort below read through the pointers.
    std::erase(*list, nullptr);
    Item me;
    if (myScore) {
        const auto own =
            std::find_if(list->begin(), list->end(), [this](const Item& item) { return isOwn(item->friend_.id); });
        // An item found here is updated in place, which keeps its old position for the comparison
        // below. A new one joins the cached list, so a later query without a score still ranks it,
        // though me stays empty.
        if (own != list->end()) {
            me = *own;
            me->score = *myScore;
        } else {
            me = std::make_shared<FacebookRankingItem>(game->member->getFacebookFriend("me").value_or(FacebookFriend()),
                                                       *myScore);
            list->push_back(me);
        }
    }
    // Equal scores keep the order they had.
    std::stable_sort(list->begin(), list->end(), [](const Item& a, const Item& b) { return a->score > b->score; });
    // The vector is copied but the items are shared, so the positions set below show in the result
    // too.
    FacebookRanking ranking(*list);
    ranking.me = me;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Item& item = (*list)[i];
        const auto position = static_cast<unsigned>(i + 1);
        // The old place must be read before it is overwritten. If the player was 3rd and the
        // scores are now 60, 50 (player) and 40, the new place is 2 and the friend with 40 was
        // beaten. A first ranking starts from UNRANKED, so it can name a friend as well.
        if (item == me && item->position > position && i + 1 < list->size())
            ranking.friendBeaten = (*list)[i + 1];
        item->position = position;
    }
    return ranking;
}

// Resolves true when the scores differ from the saved ones or none are saved for the field; equal
// scores reject with UNCHANGED.
Promise<bool> MiniGameRanking::checkChanges(const std::string& field) {
    const std::weak_ptr<void> life = lifeToken();
    return getRanking(field, std::nullopt, 0).then([this, life, field](const FacebookRanking& ranking) -> bool {
        if (life.expired())
            throw Reason(LOAD_ERROR);
        Value scores = Value::array();
        for (const Item& item : ranking.ranking)
            scores.push_back(item->score);
        Value& seen = record_->data();
        if (seen.contains(field) && sameScores(seen[field], scores))
            throw Reason(UNCHANGED);
        seen[field] = std::move(scores);
        record_->save().silent();
        return true;
    });
}

void MiniGameRanking::dispose() {
    // The flag stays set for loads still running, whose callbacks test it before they touch
    // fields_.
    disposed_ = true;
    fields_.clear();
}

} // namespace orvane
