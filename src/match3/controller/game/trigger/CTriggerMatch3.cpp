#include "match3/controller/game/trigger/CTriggerMatch3.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/levels/CLevelBuilder.h"
#include "match3/controller/game/properties/CPropertiesMatch3.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/games/generation/GenerationRule.h"
#include "match3/model/game/games/generation/GenerationRuleSet.h"
#include "match3/model/game/games/generation/GenerationRuleSetRandom.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/deaths/DeathByNeighbour.h"
#include "match3/model/game/gems/deaths/DeathCombine.h"
#include "match3/model/game/gems/deaths/DeathCombinedBy.h"
#include "match3/model/game/gems/deaths/DeathMatch.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeCreeper.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"
#include "match3/model/game/triggers/TriggerCombine.h"
#include "match3/model/game/triggers/TriggerMatch.h"
#include "match3/model/game/triggers/TriggerNeighbourMatch.h"
#include "match3/model/game/triggers/TriggerSwap.h"
#include "match3/model/game/triggers/TriggerTap.h"
#include "orvane/log/Log.h"
#include "orvane/utils/ArrayUtils.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace match3 {

static orvane::Log& log() {
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.controller.game.trigger.CTriggerMatch3"));
    return logger;
}

bool CTriggerMatch3::movesSort(const std::shared_ptr<Move>& a, const std::shared_ptr<Move>& b) {
    return a->priority > b->priority;
}

// --- resolution --------------------------------------------------------------------------------

void CTriggerMatch3::processTriggered(Trigger& trigger) {
    const Processing scope(*this);
    keep(trigger);
    if (auto* match = dynamic_cast<TriggerMatch*>(&trigger))
        processTriggeredMatch(*match);
    else if (auto* swap = dynamic_cast<TriggerSwap*>(&trigger))
        processTriggeredSwap(*swap);
    else if (auto* combine = dynamic_cast<TriggerCombine*>(&trigger))
        processTriggeredCombine(*combine);
    else
        crun->cgem->kill(*trigger.gem, std::make_shared<Death>(*trigger.gem));
}

void CTriggerMatch3::processTriggeredMatch(TriggerMatch& t) {
    const Processing scope(*this);
    keep(t);
    // A gem beside two gems of the match is hit once.
    const CGem::Blow blow(*crun->cgem);
    Gem& g = *t.gem;
    const bool makesPower = t.matchType > TriggerMatch::MATCH_3;
    std::shared_ptr<Death> death;
    if (makesPower) {
        death = std::make_shared<DeathCombine>(g, t.matchingFull);
        death->respawn = crun->cgem->respawnByMatch(g, t);
    } else {
        death = std::make_shared<DeathMatch>(g, t.matchingFull);
    }
    regroupScores(t);
    killByMatch3(g, std::move(death));
    for (Gem* m : t.matchingWith) {
        if (m->triggerMatch)
            m->triggerMatch->isTriggered = false;
        std::shared_ptr<Death> byMatch;
        if (makesPower)
            byMatch = std::make_shared<DeathCombinedBy>(*m, t.matchingFull, &g);
        else
            byMatch = std::make_shared<DeathMatch>(*m, t.matchingFull);
        killByMatch3(*m, std::move(byMatch));
    }
}

void CTriggerMatch3::regroupScores(TriggerMatch& t) {
    Gem* b = t.getBarycenter();
    std::uint32_t sum = 0;
    const auto collect = [&](Gem* gem) {
        if (gem->power && gem != b)
            return;
        sum += gem->score;
        gem->score = 0;
    };
    for (Gem* m : t.matchingWith)
        collect(m);
    collect(t.gem);
    if (b != nullptr)
        b->score = sum;
}

void CTriggerMatch3::killByMatch3(Gem& gem, std::shared_ptr<Death> death) {
    if (!gem.isAlive)
        return;
    if (gem.canTriggerNeighbourMatch && gem.cell != nullptr) {
        crun->game->grid->getNeighboursOf(*gem.cell, neighbours);
        // Hits may take gems off the board at once; the neighbours are taken first.
        std::array<std::shared_ptr<Gem>, 4> around;
        std::size_t count = 0;
        for (Cell* cell : neighbours)
            if (cell->gem && count < around.size())
                around[count++] = cell->gem;
        for (std::size_t i = 0; i < count; ++i)
            triggerNeighbourMatch3(*around[i], gem);
    }
    if (gem.cell != nullptr)
        onObjectivesTriggerMatch(*gem.cell);
    crun->cgem->kill(gem, std::move(death));
}

void CTriggerMatch3::triggerNeighbourMatch3(Gem& neighbour, Gem& dying) {
    if (neighbour.triggerNeighbourMatch && neighbour.triggerNeighbourMatch->check(&dying))
        crun->cgem->kill(neighbour, std::make_shared<DeathByNeighbour>(neighbour, &dying));
}

void CTriggerMatch3::processTriggeredCombine(TriggerCombine& t) {
    const Processing scope(*this);
    keep(t);
    Gem& a = *t.gem;
    Gem* b = t.combinedWith;
    std::vector<Gem*> pair{&a};
    if (b != nullptr)
        pair.push_back(b);
    std::shared_ptr<Spawn> spawn = b != nullptr ? crun->cgem->respawnByCombine(a, t) : nullptr;
    if (spawn) {
        auto death = std::make_shared<DeathCombine>(*b, pair);
        death->respawn = std::move(spawn);
        crun->cgem->kill(*b, std::move(death));
        crun->cgem->kill(a, std::make_shared<DeathCombinedBy>(a, pair, b));
    } else {
        crun->cgem->kill(a, std::make_shared<DeathMatch>(a, pair));
    }
}

void CTriggerMatch3::processTriggeredSwap(TriggerSwap& t) {
    const Processing scope(*this);
    keep(t);
    Gem& a = *t.gem;
    Gem* b = t.swappedWith;
    if (auto* properties = dynamic_cast<CPropertiesMatch3*>(crun->cproperties.get()))
        properties->processSwap(&a, b);
    std::vector<Gem*> list{&a};
    if (b != nullptr)
        list.push_back(b);
    crun->cgem->kill(a, std::make_shared<DeathMatch>(a, list));
}

// --- move search -------------------------------------------------------------------------------

CTrigger::MoveList& CTriggerMatch3::findMoves(bool wholeGrid) {
    moves.clear();
    const Grid& grid = *crun->game->grid;
    const GridRect& area = wholeGrid ? grid.bounds : grid.viewport;
    const bool bitboards = grid.hasBitboards();
    CGem& cgem = *crun->cgem;
    std::size_t swaps = 0;
    std::size_t taps = 0;
    std::size_t colours = 0;
    // A gem in the middle of the player's swap is not a candidate: trying it would overwrite the
    // match that swap is about to resolve.
    const auto swappable = [&cgem](const Cell* cell) {
        return cgem.canBeSwapped(cell) && !(cell->gem && cell->gem->isInteracting);
    };
    // Nothing in the search changes what it reads of the cells: each is read once.
    static constexpr MatchIds::Id NONE = ~MatchIds::Id{0};
    static constexpr MatchIds::Id NO_KIND = NONE - 1;
    seen_.assign(grid.cells.size(), Seen{});
    const auto indexOf = [&grid](const Cell& cell) {
        return static_cast<std::size_t>(cell.gridY) * grid.cellsX + cell.gridX;
    };
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            const Cell* cell = grid.getCell(x, y);
            if (cell == nullptr)
                continue;
            Seen& seen = seen_[indexOf(*cell)];
            seen.swappable = swappable(cell);
            const Gem* gem = cell->gem.get();
            seen.hasSwapTrigger = gem != nullptr && gem->triggerSwap;
            seen.hasTapTrigger = gem != nullptr && gem->triggerTap;
            seen.finds = gem != nullptr && gem->triggerMatch ? gem->triggerMatch->matchId : NONE;
            seen.is = gem != nullptr && gem->type ? gem->type->matchId : NO_KIND;
        }
    }
    const auto sidesOf = [&](MatchIds::Id id) -> const std::array<Bitboard, 4>& {
        for (std::size_t i = 0; i < colours; ++i)
            if (sides_[i].id == id)
                return sides_[i].bySide;
        if (colours == sides_.size())
            sides_.emplace_back();
        ColourSides& made = sides_[colours++];
        made.id = id;
        grid.mayMatchFrom(id, grid.viewport, made.bySide);
        return made.bySide;
    };
    const auto addSwap = [&](std::uint32_t priority, Gem* gem, Gem* other, const std::vector<Gem*>* all) {
        if (swaps == swapMoves_.size())
            swapMoves_.push_back(nullptr);
        std::shared_ptr<MoveSwap>& move = swapMoves_[swaps++];
        // A move held elsewhere too (a hint shown) stays as it is; a new one takes its place.
        if (!move || move.use_count() > 1)
            move = std::make_shared<MoveSwap>(priority, gem, other, all);
        else
            move->assign(priority, gem, other, all);
        moves.push_back(move);
    };
    // The gem as the swap would leave it: in `target`, with `other` in its own cell, which is on
    // `side` of the target. The swap is only judged; the board is left as it is.
    const auto tryGem = [&](Gem* gem, Gem* other, std::size_t from, const Cell& target, std::size_t to,
                            Grid::Side side) {
        if (gem == nullptr)
            return;
        const Seen& seen = seen_[from];
        if (seen.hasSwapTrigger) {
            TriggerSwap& swap = *gem->triggerSwap;
            if (swap.check(other))
                addSwap(0, gem, other, nullptr);
            // A search leaves no fired swap behind: a power set off later would take it for a
            // real swap and set off its partner too.
            swap.isTriggered = false;
            swap.swappedWith = nullptr;
        }
        const MatchIds::Id finds = seen.finds;
        if (finds == NONE)
            return;
        const int x = static_cast<int>(target.gridX);
        const int y = static_cast<int>(target.gridY);
        if (seen_[to].is == finds) {
            if (!grid.mayMatchAt(finds, x, y, grid.viewport, grid.cells[from].get(), true))
                return;
        } else if (bitboards && !sidesOf(finds)[side].test(x, y)) {
            return;
        }
        unsigned priority = 0;
        if (gem->triggerMatch->checkSwapped(target, other, false, priority, taken_))
            addSwap(priority, gem, other, &taken_);
    };
    for (int y = area.y; y < area.bottom(); ++y) {
        for (int x = area.x; x < area.right(); ++x) {
            Cell* cell = grid.getCell(x, y);
            if (cell == nullptr)
                continue;
            const std::size_t here = indexOf(*cell);
            if (Gem* gem = cell->gem.get(); seen_[here].hasTapTrigger && gem->triggerTap->check()) {
                if (taps == tapMoves_.size())
                    tapMoves_.push_back(nullptr);
                std::shared_ptr<MoveTap>& move = tapMoves_[taps++];
                if (!move || move.use_count() > 1)
                    move = std::make_shared<MoveTap>(gem->triggerTap->priority, *gem);
                else
                    move->assign(gem->triggerTap->priority, *gem);
                moves.push_back(move);
                gem->triggerTap->isTriggered = false;
            }
            if (!seen_[here].swappable)
                continue;
            for (const auto& offset : SEARCH_OFFSETS) {
                Cell* next = grid.getCellDynamic(x + offset[0], y + offset[1], wholeGrid);
                if (next == nullptr)
                    continue;
                const std::size_t there = indexOf(*next);
                // Both can be swapped, so a wall between them is all that could stop the swap.
                if (!seen_[there].swappable || cell->hasWallBetween(*next))
                    continue;
                Gem* mine = cell->gem.get();
                Gem* theirs = next->gem.get();
                if (mine == nullptr && theirs == nullptr)
                    continue;
                const bool below = offset[1] != 0;
                tryGem(theirs, mine, there, *cell, here, below ? Grid::BELOW : Grid::RIGHT);
                tryGem(mine, theirs, here, *next, there, below ? Grid::ABOVE : Grid::LEFT);
            }
        }
    }
    std::stable_sort(moves.begin(), moves.end(), &CTriggerMatch3::movesSort);
    return moves;
}

// --- shuffle -----------------------------------------------------------------------------------

static const std::string& colourOf(const Gem& gem) {
    static const std::string none;
    return gem.type ? gem.type->match : none;
}

static MatchIds::Id colourIdOf(const Gem& gem) {
    static const MatchIds::Id none = MatchIds::of("");
    return gem.type ? gem.type->matchId : none;
}

// Asked of every gem at each attempt: a gem of the plain kind, as most are, is told apart by its
// class alone.
static bool isCreeper(const Gem& gem) {
    const Type* type = gem.type.get();
    return type != nullptr && typeid(*type) != typeid(TypeNormal) && dynamic_cast<const TypeCreeper*>(type) != nullptr;
}

// The index of the id in the list, the id appended when new; `slotById` holds each listed id's
// index + 1.
static std::size_t slotOf(std::vector<MatchIds::Id>& ids, std::vector<std::size_t>& slotById, MatchIds::Id id) {
    if (id >= slotById.size())
        slotById.resize(static_cast<std::size_t>(id) + 1, 0);
    if (slotById[id] == 0) {
        ids.push_back(id);
        slotById[id] = ids.size();
    }
    return slotById[id] - 1;
}

static std::size_t indexOf(const Grid& grid, const Cell& cell) {
    return static_cast<std::size_t>(cell.gridY) * grid.cellsX + cell.gridX;
}

Gem* CTriggerMatch3::pickShuffled(const TriggerMatch& t, const std::vector<char>& shuffled) const {
    const Grid& grid = *crun->game->grid;
    const auto on = [&](const Gem* gem) {
        return gem != nullptr && gem->cell != nullptr && shuffled[indexOf(grid, *gem->cell)] != 0;
    };
    if (Gem* b = t.getBarycenter(); on(b))
        return b;
    for (Gem* m : t.matchingWith)
        if (on(m))
            return m;
    return on(t.gem) ? t.gem : nullptr;
}

Gem* CTriggerMatch3::pickPlaceholder(const TriggerMatch& t) const {
    const auto placeholder = [](const Gem* g) { return g != nullptr && g->cell != nullptr && g->cell->isPlaceholder; };
    if (Gem* b = t.getBarycenter(); placeholder(b))
        return b;
    for (Gem* m : t.matchingWith)
        if (placeholder(m))
            return m;
    return placeholder(t.gem) ? t.gem : nullptr;
}

// Whether building the template draws from the generation rules: only a placeholder does, at any
// depth (a wrapper's or a multi-cell's content).
static bool drawsFromRules(const orvane::Value& value) {
    if (value.is_string())
        return CLevelBuilder::isPlaceholderGem(value);
    if (value.is_object() || value.is_array()) {
        for (const auto& item : value)
            if (drawsFromRules(item))
                return true;
    }
    return false;
}

std::shared_ptr<Gem> CTriggerMatch3::regenerate(const Gem& old) {
    const std::string& colour = colourOf(old);
    // A template that draws nothing gives its one colour every time: no redraw can help.
    if (!old.generationData.is_null() && drawsFromRules(old.generationData)) {
        for (unsigned i = 0; i < REGENERATE_DRAWS_MAX; ++i) {
            std::shared_ptr<Gem> gem = crun->clevel->createGem(old.generationData);
            if (colourOf(*gem) != colour)
                return gem;
        }
    }
    // The rules only give this colour for that template: any base rule of another colour.
    std::vector<GenerationRule*> others;
    if (const auto& base = crun->game->generationBase)
        for (const auto& rule : base->rules)
            if (rule->gem && rule->gem->type && colourOf(*rule->gem) != colour &&
                colourOf(*rule->gem) != TypeNormal::MATCH_ANY_NOREPLACE)
                others.push_back(rule.get());
    if (others.empty())
        return nullptr;
    const auto pick = static_cast<std::size_t>(crun->random().next() * static_cast<double>(others.size()));
    return crun->clevel->createGem(others[std::min(pick, others.size() - 1)]->gem->generationData);
}

void CTriggerMatch3::shuffle(const CellList& shuffleable, bool wholeGrid, bool canRegenerate) {
    log().debug("shuffle:", shuffleable.size(), "wholeGrid:", wholeGrid, "canRegenerate:", canRegenerate);
    Grid& grid = *crun->game->grid;
    rt::Random& random = crun->random();

    std::vector<char> shuffled(grid.cells.size(), 0);
    for (const Cell* cell : shuffleable)
        shuffled[indexOf(grid, *cell)] = 1;
    // Colours by id in the order met, each with its count of gems that match and its lifted
    // gems; the slot of each gem's colour, in the order of the cells.
    std::vector<MatchIds::Id> met;
    std::vector<std::size_t> slotById;
    std::vector<unsigned> counts;
    std::vector<std::size_t> slots;
    std::vector<std::vector<std::shared_ptr<Gem>>> byColour;
    // Indexes into byColour of the colours with gems left to deal.
    std::vector<std::size_t> colours;
    std::vector<MatchIds::Id> matchColours;
    CellList lifted;
    for (unsigned attempt = 1;; ++attempt) {
        shuffleAttempts = attempt;
        if (attempt >= SHUFFLE_ATTEMPTS_MAX) {
            shuffleAttempts = attempt - 1;
            throw std::runtime_error("shuffle: deadlock");
        }

        // Checked before anything is lifted, so a shuffle that cannot be done leaves the board as
        // it stands. Only gems that match count: no move can come of a colour with fewer than 3.
        for (const MatchIds::Id id : met)
            slotById[id] = 0;
        met.clear();
        counts.clear();
        slots.clear();
        for (const Cell* cell : shuffleable) {
            const Gem* gem = cell->gem.get();
            if (gem == nullptr)
                continue;
            if (isCreeper(*gem))
                throw std::logic_error("shuffle: forbidden shuffle on creeper");
            const std::size_t slot = slotOf(met, slotById, colourIdOf(*gem));
            slots.push_back(slot);
            if (slot == counts.size())
                counts.push_back(0);
            if (gem->triggerMatch && gem->canTriggerMatch)
                ++counts[slot];
        }
        if (std::none_of(counts.begin(), counts.end(), [](unsigned count) { return count >= 3; }))
            throw std::runtime_error("shuffle: too few gems of same type");
        // Gems of one colour deal back into the same picture every time: only a regenerated gem
        // can make the next attempt differ.
        const bool oneColour = counts.size() == 1;
        unsigned regenerated = 0;

        // 1. Lift the gems, by colour in the order met: the cells hold the gems they held when
        // counted.
        colours.clear();
        for (auto& list : byColour)
            list.clear();
        lifted.clear();
        for (Cell* cell : shuffleable) {
            if (!cell->gem)
                continue;
            const std::size_t slot = slots[lifted.size()];
            lifted.push_back(cell);
            if (slot == byColour.size())
                byColour.emplace_back();
            auto& list = byColour[slot];
            if (list.empty())
                colours.push_back(slot);
            list.push_back(cell->gem);
            grid.setCellGem(*cell, nullptr);
            list.back()->cell = nullptr;
        }

        // 2 and 3. Deal them back, an even draw of colours.
        orvane::ArrayUtils::shuffle(lifted, random);
        for (auto it = lifted.rbegin(); it != lifted.rend(); ++it) {
            Cell& cell = **it;
            const auto pick = std::min(static_cast<std::size_t>(random.next() * static_cast<double>(colours.size())),
                                       colours.size() - 1);
            auto& list = byColour[colours[pick]];
            std::shared_ptr<Gem> gem = std::move(list.back());
            list.pop_back();
            if (list.empty())
                colours.erase(colours.begin() + static_cast<std::ptrdiff_t>(pick));
            if (cell.gem)
                throw std::logic_error("shuffle: cell already occupied");
            gem->cell = &cell;
            gem->x = cell.gridX;
            gem->y = cell.gridY;
            grid.setCellGem(cell, std::move(gem));
        }

        // 4. Break matches by exchanging gems of two matches of different colours.
        scratch.clear();
        findTriggeredByMatch(scratch, wholeGrid);
        log().debug("shuffle: triggers before swaps:", scratch.size());
        // The last match left goes with the first one left of another colour. Each colour keeps
        // the places of its matches in list order, so the first of another colour is found
        // among the heads of the other colours.
        {
            const std::size_t count = scratch.size();
            matchColours.clear();
            std::vector<std::size_t> colourOfMatch(count);
            std::vector<std::vector<std::size_t>> places;
            for (std::size_t i = 0; i < count; ++i) {
                const MatchIds::Id colour = colourIdOf(*scratch[i]->gem);
                const auto known = std::find(matchColours.begin(), matchColours.end(), colour);
                colourOfMatch[i] = static_cast<std::size_t>(known - matchColours.begin());
                if (known == matchColours.end()) {
                    matchColours.push_back(colour);
                    places.emplace_back();
                }
                places[colourOfMatch[i]].push_back(i);
            }
            std::vector<std::size_t> heads(places.size(), 0);
            std::vector<char> taken(count, 0);
            for (std::size_t end = count; end > 0;) {
                if (taken[end - 1]) {
                    --end;
                    continue;
                }
                const std::size_t last = --end;
                taken[last] = 1;
                std::size_t first = count;
                for (std::size_t c = 0; c < places.size(); ++c) {
                    if (c == colourOfMatch[last])
                        continue;
                    std::size_t& head = heads[c];
                    while (head < places[c].size() && taken[places[c][head]])
                        ++head;
                    if (head < places[c].size())
                        first = std::min(first, places[c][head]);
                }
                if (first == count)
                    continue;
                taken[first] = 1;
                Gem* g1 = pickShuffled(static_cast<TriggerMatch&>(*scratch[last]), shuffled);
                Gem* g2 = pickShuffled(static_cast<TriggerMatch&>(*scratch[first]), shuffled);
                if (g1 != nullptr && g2 != nullptr)
                    crun->cgem->swap(*g1->cell, *g2->cell);
            }
            scratch.clear();
        }

        // 5. Replace a placeholder gem of each match left.
        if (canRegenerate) {
            scratch.clear();
            findTriggeredByMatch(scratch, wholeGrid);
            log().debug("shuffle: triggers before regens:", scratch.size());
            // Removed gems stay alive until the pass is over: later triggers may still name them.
            std::vector<std::shared_ptr<Gem>> removed;
            for (auto it = scratch.rbegin(); it != scratch.rend(); ++it) {
                const auto& t = static_cast<const TriggerMatch&>(**it);
                Gem* old = pickPlaceholder(t);
                if (old == nullptr || !grid.hasGem(*old))
                    continue;
                std::shared_ptr<Gem> gem = regenerate(*old);
                if (!gem)
                    continue;
                removed.push_back(old->shared_from_this());
                gem->x = old->cell->gridX;
                gem->y = old->cell->gridY;
                grid.removeGem(*old);
                grid.signalGemRemoved.dispatch(old);
                grid.addGem(gem);
                grid.signalGemAdded.dispatch(gem.get());
                ++regenerated;
            }
            scratch.clear();
        }

        // 6. Done when a move exists and no match stands. A standing match ends the attempt
        // whatever the moves, so they are searched only on a board without one.
        scratch.clear();
        findTriggeredByMatch(scratch, wholeGrid);
        if (scratch.empty())
            findMoves(wholeGrid);
        else
            moves.clear();
        log().debug("shuffle: final triggers:", scratch.size(), "moves:", moves.size());
        if (!moves.empty() && scratch.empty()) {
            log().info("shuffle: complete: iterations:", attempt, "moves:", moves.size());
            return;
        }
        // Attempts that can only repeat this one: gems of one colour that nothing regenerated
        // deal back into the same picture, and a match of gems the shuffle neither moves nor
        // replaces stands whatever it does.
        const bool unbreakable = std::any_of(scratch.begin(), scratch.end(), [&](const Trigger* t) {
            const auto& match = static_cast<const TriggerMatch&>(*t);
            return pickShuffled(match, shuffled) == nullptr && (!canRegenerate || pickPlaceholder(match) == nullptr);
        });
        if ((oneColour && regenerated == 0) || unbreakable)
            throw std::runtime_error("shuffle: deadlock");
    }
}

} // namespace match3
