/*
 * Checks the booster kinds, their stock and selection rules, and the prices, minimum levels and
 * gifts that DataBoosters assigns to them. The table from kinds() drives the tests of constants,
 * prices and minimum levels: each walks its rows and makes a fresh booster from the row's factory.
 * Episode1 supplies levels at known positions for the minimum level checks. Lookups in
 * DataBoosters go by exact class, while Collection goes by the type key, so a new kind needs its
 * own row here and its key in the set that KindConstants compares.
 */
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/EpisodeSet.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/BoosterBomb.h"
#include "match3/model/player/BoosterDefuse.h"
#include "match3/model/player/BoosterDuo.h"
#include "match3/model/player/BoosterFlies.h"
#include "match3/model/player/BoosterGems.h"
#include "match3/model/player/BoosterKillLineHorizontal.h"
#include "match3/model/player/BoosterKillLineVertical.h"
#include "match3/model/player/BoosterKillOne.h"
#include "match3/model/player/BoosterLives.h"
#include "match3/model/player/BoosterMoves.h"
#include "match3/model/player/Collection.h"
#include "match3/model/player/DataBoosters.h"
#include "match3/model/player/PackOfBoosters.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>

using namespace match3;

namespace {

struct Kind {
    // A factory instead of a finished booster, so that stock or selection set by one test cannot
    // reach another.
    std::function<std::shared_ptr<Booster>()> make;
    std::string_view typeConstant;
    const char* className;
    // Visibility and selection mode are plain numbers in the table, so a changed constant in the
    // booster classes shows up as a failure.
    unsigned visibility;
    bool cellRequired;
    unsigned selectionMode;
    unsigned pack3Price;
    unsigned minLevel; // 0: every level
};

// The lambda returns a pointer to T, which std::function converts to a pointer to Booster. T must
// be constructible without arguments; BoosterGems is given its list of gems, so its row has a
// lambda of its own.
template <class T> std::function<std::shared_ptr<Booster>()> maker() {
    return [] { return std::make_shared<T>(); };
}

// The table is built on the first call, not at program start, so it does not depend on the order
// in which globals of other files are initialised. Later calls return the same table.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> table{
        {maker<BoosterKillOne>(), BoosterKillOne::TYPE, "BoosterKillOne", 1, true, 0, 1900, 13},
        {maker<BoosterKillLineHorizontal>(), BoosterKillLineHorizontal::TYPE, "BoosterKillLineHorizontal", 1, true, 2,
         2900, 23},
        {maker<BoosterKillLineVertical>(), BoosterKillLineVertical::TYPE, "BoosterKillLineVertical", 1, true, 1, 2900,
         33},
        {maker<BoosterBomb>(), BoosterBomb::TYPE, "BoosterBomb", 2, false, 0, 1900, 8},
        {maker<BoosterDuo>(), BoosterDuo::TYPE, "BoosterDuo", 2, false, 0, 1900, 18},
        {maker<BoosterFlies>(), BoosterFlies::TYPE, "BoosterFlies", 2, false, 0, 1900, 28},
        {maker<BoosterMoves>(), BoosterMoves::TYPE, "BoosterMoves", 0, false, 0, 1900, 0},
        {maker<BoosterDefuse>(), BoosterDefuse::TYPE, "BoosterDefuse", 0, false, 0, 1900, 0},
        {[] { return std::make_shared<BoosterGems>(std::vector<std::shared_ptr<Gem>>{}); }, BoosterGems::TYPE,
         "BoosterGems", 0, false, 0, 1900, 0},
        {maker<BoosterLives>(), BoosterLives::TYPE, "BoosterLives", 0, false, 0, 1900, 0},
    };
    return table;
}

// One episode of `count` levels, so that a level's index is its position.
struct Episode1 {
    EpisodeSet set;
    std::shared_ptr<Episode> episode = std::make_shared<Episode>();
    // Ids run from 1 in step with the positions, so the level with id "8" is also the eighth of
    // the episode.
    explicit Episode1(unsigned count) {
        set.addEpisode(episode);
        for (unsigned i = 1; i <= count; ++i) {
            auto level = std::make_shared<Level>();
            level->id = std::to_string(i);
            set.addLevel(level);
            episode->addLevel(level);
        }
    }
    // Positions count from 1. An index of 0 would wrap round to the largest unsigned value, so
    // callers must not pass it.
    const Level& at(unsigned index) const { return *episode->levels.at(index - 1); }
};

// Classes the tables do not name: lookups must not take the entry of a base class.
class CustomKillOne : public BoosterKillOne {};
class CustomBomb : public BoosterBomb {};

} // namespace

TEST(Booster, KindConstants) {
    std::set<std::string> seen;
    for (const Kind& k : kinds()) {
        auto b = k.make();
        SCOPED_TRACE(k.className);
        EXPECT_EQ(b->type, k.typeConstant);
        // insert reports false in second when the key is already there, which catches two kinds
        // sharing one type key.
        EXPECT_TRUE(seen.insert(b->type).second) << "type key used twice";
        EXPECT_STREQ(b->className(), k.className);
        EXPECT_EQ(b->visibility, k.visibility);
        EXPECT_EQ(b->cellRequired, k.cellRequired);
        EXPECT_EQ(b->cellSelectionMode, k.selectionMode);
        // The two predicates must agree with the visibility field, so a kind that has neither of
        // the two visibilities answers false to both.
        EXPECT_EQ(b->isInGame(), k.visibility == Booster::VISIBILITY_IN_GAME);
        EXPECT_EQ(b->isBeforeGame(), k.visibility == Booster::VISIBILITY_BEFORE_GAME);
        EXPECT_EQ(b->fromProperty, nullptr);
        EXPECT_EQ(b->quantity(), 0u);
        EXPECT_FALSE(b->selected());
        EXPECT_FALSE(b->isAvailable());
    }
    // The comparison with the TYPE constants would still pass if a constant and its booster
    // changed together. Spelling the keys out here catches that, as well as a row missing from the
    // table.
    const std::set<std::string> keys{"killOne", "killHorizontal", "killVertical", "bomb", "duo",
                                     "flies",   "moves",          "defuse",       "gems", "lives"};
    EXPECT_EQ(seen, keys);
}

TEST(Booster, OwnFields) {
    BoosterKillLineHorizontal h;
    EXPECT_EQ(h.dx, 1);
    EXPECT_EQ(h.dy, 0);
    BoosterKillLineVertical v;
    EXPECT_EQ(v.dx, 0);
    EXPECT_EQ(v.dy, 1);
    EXPECT_EQ(BoosterMoves().moves, 5u);
    EXPECT_EQ(BoosterDefuse().lives, 5u);
    // The two gems are null pointers; only their number is checked, and the constructor must keep
    // both.
    EXPECT_EQ(BoosterGems(std::vector<std::shared_ptr<Gem>>(2)).gems.size(), 2u);
}

TEST(Booster, KillLineSelectionModeFollowsTheStep) {
    struct Case {
        int dx, dy;
        unsigned mode;
    };
    // Any step with a horizontal part selects a row, even the diagonal 1,1; the two steps with dx
    // 0 select a column. The sign makes no difference.
    for (const Case& c : {Case{1, 0, Booster::CELL_SELECT_MODE_ROW}, Case{-1, 0, Booster::CELL_SELECT_MODE_ROW},
                          Case{1, 1, Booster::CELL_SELECT_MODE_ROW}, Case{0, 1, Booster::CELL_SELECT_MODE_COL},
                          Case{0, -1, Booster::CELL_SELECT_MODE_COL}}) {
        BoosterKillLine line("line", c.dx, c.dy);
        EXPECT_EQ(line.cellSelectionMode, c.mode) << c.dx << "," << c.dy;
        EXPECT_TRUE(line.cellRequired);
        EXPECT_EQ(line.type, "line");
    }
}

// Selection depends on stock: with none, setSelected(true) has no effect, and falling to 0 clears
// a selection already made. Going from 2 to 1 leaves it alone.
TEST(Booster, QuantityAndSelection) {
    BoosterBomb b;
    b.setSelected(true);
    EXPECT_FALSE(b.selected()) << "no stock, no selection";

    b.setQuantity(2);
    EXPECT_TRUE(b.isAvailable());
    b.setSelected(true);
    EXPECT_TRUE(b.selected());
    b.setQuantity(1);
    EXPECT_TRUE(b.selected()) << "only 0 switches it off";
    b.setQuantity(0);
    EXPECT_FALSE(b.selected());
    EXPECT_FALSE(b.isAvailable());

    // The largest 32-bit value must come back unchanged, which a narrower or signed 32-bit count
    // could not do, and such a stock must still allow selecting and deselecting.
    const auto top = std::numeric_limits<std::uint32_t>::max();
    b.setQuantity(top);
    EXPECT_EQ(b.quantity(), top);
    b.setSelected(true);
    b.setSelected(false);
    EXPECT_FALSE(b.selected());
}

TEST(Booster, TextForm) {
    EXPECT_EQ(BoosterKillOne().toString(), "[BoosterKillOne cellRequired=true]");
    EXPECT_EQ(BoosterDuo().toString(), "[BoosterDuo cellRequired=false]");
}

// One booster costs 900 whatever its kind. A pack of three costs 1900, except for the horizontal
// and vertical line boosters at 2900.
TEST(DataBoosters, PricesByExactClass) {
    for (const Kind& k : kinds()) {
        auto b = k.make();
        EXPECT_EQ(DataBoosters::getPriceSingle(*b), 900u) << b->type;
        EXPECT_EQ(DataBoosters::getPriceThree(*b), k.pack3Price) << b->type;
    }
    // A class of its own takes the entry of Booster, not that of its parent.
    BoosterKillLine line("line", 1, 0);
    // Both subclasses of the line booster have a price of 2900, but the line booster itself is not
    // listed and falls back to 1900.
    EXPECT_EQ(DataBoosters::getPriceThree(line), 1900u);
    Booster plain("plain", Booster::VISIBILITY_NONE);
    EXPECT_EQ(DataBoosters::getPriceThree(plain), 1900u);
    EXPECT_EQ(DataBoosters::getPriceSingle(plain), 900u);
}

TEST(DataBoosters, MinimumLevels) {
    // Forty levels reach past the highest minimum in the table, 33, so every kind with a minimum
    // can be tried below it, on it and well above it.
    Episode1 e(40);
    for (const Kind& k : kinds()) {
        auto b = k.make();
        SCOPED_TRACE(b->type);
        // Kinds without a minimum must leave the loop here: for them minLevel - 1 would wrap round
        // to a huge index.
        if (k.minLevel == 0) {
            EXPECT_TRUE(DataBoosters::isAllowedOnLevel(*b, e.at(1)));
            continue;
        }
        // The minimum itself is allowed: the bomb, with 8, is refused on level 7 and accepted on
        // level 8.
        EXPECT_FALSE(DataBoosters::isAllowedOnLevel(*b, e.at(k.minLevel - 1)));
        EXPECT_TRUE(DataBoosters::isAllowedOnLevel(*b, e.at(k.minLevel)));
        EXPECT_TRUE(DataBoosters::isAllowedOnLevel(*b, e.at(40)));
    }
    // No minimum for a class the table does not name, even below a parent's minimum.
    EXPECT_TRUE(DataBoosters::isAllowedOnLevel(CustomKillOne(), e.at(1)));
    // Level 1 lies below the bomb's minimum of 8, so this passes only if the subclass does not
    // inherit the bomb's entry.
    EXPECT_TRUE(DataBoosters::isAllowedOnLevel(CustomBomb(), e.at(1)));
    // A level in no episode has index 0: below every minimum.
    EXPECT_FALSE(DataBoosters::isAllowedOnLevel(BoosterBomb(), Level()));
    // Without a minimum there is nothing for index 0 to fall short of, so the booster is allowed
    // even outside an episode.
    EXPECT_TRUE(DataBoosters::isAllowedOnLevel(BoosterMoves(), Level()));
}

TEST(DataBoosters, GiftLists) {
    // Turns a whole list into one JSON text, so a single comparison covers the ids, task counts,
    // booster amounts and the order of the gifts.
    auto dump = [](const std::vector<DataBoosters::Gift>& gifts) {
        orvane::Value list = orvane::Value::array();
        for (const auto& g : gifts)
            list.push_back(g.toJSON());
        return list.dump();
    };
    EXPECT_EQ(dump(DataBoosters::GIFTS_ORDER()), R"([{"id":"0","tasks":7,"boosters":{"bomb":3}},)"
                                                 R"({"id":"1","tasks":5,"boosters":{"killOne":3}},)"
                                                 R"({"id":"2","tasks":5,"boosters":{"duo":3}},)"
                                                 R"({"id":"3","tasks":5,"boosters":{"killHorizontal":3}},)"
                                                 R"({"id":"4","tasks":5,"boosters":{"flies":3}},)"
                                                 R"({"id":"5","tasks":5,"boosters":{"killVertical":3}}])");
    EXPECT_EQ(dump(DataBoosters::GIFTS_ROTATION()),
              R"([{"id":"r0","tasks":15,"boosters":{"bomb":3,"killOne":2}},)"
              R"({"id":"r1","tasks":15,"boosters":{"duo":3,"killHorizontal":1}},)"
              R"({"id":"r2","tasks":15,"boosters":{"flies":3,"killVertical":1}}])");
    // Compares addresses, not contents: the default gift has to be the first element itself, and
    // GIFTS_ORDER has to return the same list on each call, not a copy.
    EXPECT_EQ(&DataBoosters::getDefaultTaskGift(), &DataBoosters::GIFTS_ORDER()[0]);
}

TEST(DataBoosters, NextTaskGift) {
    struct Case {
        const char* id;
        const char* next;
    };
    // Each list wraps round within itself: "5" leads to "0" and "r2" to "r0". A number past the
    // end also restarts its own list, so "r5" gives "r0" and "9" gives "0". Text that is no valid
    // number, including "rx", "r-1" and digits too long for an integer, falls back to "0" of the
    // plain list.
    const Case cases[] = {
        {"0", "1"},   {"4", "5"},   {"5", "0"},   {"r0", "r1"},
        {"r1", "r2"}, {"r2", "r0"}, {"r5", "r0"}, {"9", "0"},
        {"", "0"},    {"r", "0"},   {"rx", "0"},  {"r-1", "0"},
        {"-1", "0"},  {"2x", "0"},  {"abc", "0"}, {"99999999999999999999999", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataBoosters::getNextTaskGift(c.id).id, c.next) << "after " << c.id;
}

TEST(Collection, LooksUpByTypeKey) {
    Collection collection;
    EXPECT_EQ(collection.getBooster("bomb"), nullptr);
    // Lives and gems are left out on purpose, because the lookups below expect null for them.
    const std::vector<std::shared_ptr<Booster>> eight{std::make_shared<BoosterKillOne>(),
                                                      std::make_shared<BoosterKillLineHorizontal>(),
                                                      std::make_shared<BoosterKillLineVertical>(),
                                                      std::make_shared<BoosterMoves>(),
                                                      std::make_shared<BoosterDefuse>(),
                                                      std::make_shared<BoosterBomb>(),
                                                      std::make_shared<BoosterDuo>(),
                                                      std::make_shared<BoosterFlies>()};
    collection.all = eight;
    for (const auto& b : eight)
        EXPECT_EQ(collection.getBooster(b->type), b) << b->type;
    EXPECT_EQ(collection.getBooster("lives"), nullptr);
    EXPECT_EQ(collection.getBooster("gems"), nullptr);

    // A second bomb with the same key goes to the end of the list, while eight[5] holds the first
    // one. The lookup must return the earlier object, not just an equal type.
    auto second = std::make_shared<BoosterBomb>();
    collection.all.push_back(second);
    EXPECT_EQ(collection.getBooster("bomb"), eight[5]) << "the first one wins";
}

// The pack keeps the very booster it was given, and leaving out the third argument makes the price
// 0.
TEST(PackOfBoosters, PriceDefaultsToZero) {
    auto bomb = std::make_shared<BoosterBomb>();
    PackOfBoosters credit(bomb, 3);
    EXPECT_EQ(credit.booster, bomb);
    EXPECT_EQ(credit.quantity, 3u);
    EXPECT_EQ(credit.price, 0);
    EXPECT_EQ(PackOfBoosters(bomb, 1, 900).price, 900);
}
