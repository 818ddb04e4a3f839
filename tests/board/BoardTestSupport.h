// Test helpers for the board model: a plain gem factory that builds gems with their kinds and
// reads templates the way the level reader does, and small boards drawn as ASCII pictures.
#pragma once

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/gems/GemMatch3.h"
#include "match3/model/game/gems/properties/PropertyBooster.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/gems/spawns/SpawnReplaceImmediate.h"
#include "match3/model/game/gems/types/GemFactory.h"
#include "match3/model/game/gems/types/TypeBox.h"
#include "match3/model/game/gems/types/TypeChest.h"
#include "match3/model/game/gems/types/TypeCollectible.h"
#include "match3/model/game/gems/types/TypeCreeper.h"
#include "match3/model/game/gems/types/TypeDroppable.h"
#include "match3/model/game/gems/types/TypeGenerator.h"
#include "match3/model/game/gems/types/TypeInvisible.h"
#include "match3/model/game/gems/types/TypeMultiCell.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/gems/types/TypePowerBlocker.h"
#include "match3/model/game/gems/types/TypePowerful.h"
#include "match3/model/game/gems/types/TypeSpreader.h"
#include "match3/model/game/gems/types/TypeWrapper.h"
#include "match3/model/game/triggers/TriggerMatch.h"
#include "match3/model/player/BoosterBomb.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace board_test {

using match3::Gem;
using orvane::Value;

// A gem of the match-3 class with that kind and lives, and a match finder on its own colour.
inline std::shared_ptr<Gem> makeGem(std::shared_ptr<match3::Type> type, std::int32_t lives = 1,
                                    bool withMatchTrigger = true) {
    // The match finder is constructed from a reference to the gem, so the gem must exist first and
    // is then shared by pointer, not copied.
    auto gem = std::make_shared<match3::GemMatch3>();
    gem->type = std::move(type);
    gem->setLives(lives);
    if (withMatchTrigger)
        gem->triggerMatch = std::make_shared<match3::TriggerMatch>(*gem);
    return gem;
}

// The gem most boards are made of: one life and a match finder, both from makeGem's defaults.
inline std::shared_ptr<Gem> colourGem(const std::string& colour) {
    return makeGem(std::make_shared<match3::TypeNormal>(colour));
}

// Builds gems with their kinds only: no flags, scores or triggers beyond what the JSON needs.
class TestGemFactory : public match3::GemFactory {
public:
    // The colour a placeholder "?" draws.
    std::string drawn = "blue";

    // Works in three steps: a reader chosen by "type" builds the gem, a second table adds a power
    // if the template has one, and then the extras are set. Kind and power are looked up
    // independently, so a gem of any kind listed here can carry a power.
    std::shared_ptr<Gem> createGemFromTemplate(const Value& gemTemplate) override {
        // A bare string is short for an ordinary gem: "red" becomes {"match": "red"}, and the rest
        // of the method deals with objects.
        Value tpl = gemTemplate.is_string() ? Value{{"match", gemTemplate}} : gemTemplate;
        using Reader = std::shared_ptr<Gem> (*)(match3::GemFactory&, const Value&);
        // The readers receive this factory as well as the template, so the gems they create come
        // from the methods below. The table is static and built once, on first use.
        static const std::map<std::string, Reader> kinds{
            {"collectible", &match3::TypeCollectible::fromJSON}, {"powerful", &match3::TypePowerful::fromJSON},
            {"drop", &match3::TypeDroppable::fromJSON},          {"box", &match3::TypeBox::fromJSON},
            {"blocker", &match3::TypePowerBlocker::fromJSON},    {"multicell", &match3::TypeMultiCell::fromJSON},
            {"invisible", &match3::TypeInvisible::fromJSON},     {"wrapper", &match3::TypeWrapper::fromJSON},
            {"creeper", &match3::TypeCreeper::fromJSON},         {"spreader", &match3::TypeSpreader::fromJSON},
            {"generator", &match3::TypeGenerator::fromJSON},     {"chest", &match3::TypeChest::fromJSON}};
        using PowerReader = std::shared_ptr<match3::PropertyPower> (*)(const Value&);
        // Several keys share a reader, such as "h" and "v"; the reader gets the whole template and
        // has to tell them apart itself.
        static const std::map<std::string, PowerReader> powers{
            {"h", &match3::PropertyPowerLine::fromJSON},   {"v", &match3::PropertyPowerLine::fromJSON},
            {"+", &match3::PropertyPowerCross::fromJSON},  {"x", &match3::PropertyPowerCross::fromJSON},
            {"z", &match3::PropertyPowerZone::fromJSON},   {"f", &match3::PropertyPowerFly::fromJSON},
            {"bomb", &match3::PropertyPowerType::fromJSON}};

        // A missing type gives "", which is not in the table, so the gem is read as an ordinary
        // one. The same happens with a type the table does not know, without an error.
        const std::string kind = tpl.value("type", "");
        auto reader = kinds.find(kind);
        std::shared_ptr<Gem> gem =
            reader == kinds.end() ? match3::TypeNormal::fromJSON(*this, tpl) : reader->second(*this, tpl);
        // If the template's power key is not in the table, the gem is left without a power from
        // here.
        auto power = powers.find(match3::PropertyPower::getPowerKey(tpl));
        if (power != powers.end()) {
            // The power is owned by the gem and points back to it with a raw pointer, so that link
            // must be set after both exist. It stays valid while the gem lives.
            gem->power = power->second(tpl);
            gem->power->gem = gem.get();
        }
        // Of the listed properties, ticking ones are added and the others are passed over.
        if (tpl.contains("props"))
            for (const Value& p : tpl["props"])
                if (p.value("type", "") == match3::PropertyTicking::TYPE)
                    gem->addProperty(match3::PropertyTicking::fromJSON(p));
        // A quantity that is missing or 0 leaves the gem's own default in place.
        if (tpl.value("quantity", 0) != 0)
            gem->quantity = tpl["quantity"].get<std::uint32_t>();
        // Keeps the template as it was passed in, not the expanded form: for "red" the string is
        // stored, not the object.
        gem->generationData = gemTemplate;
        return gem;
    }

    // The real draw is replaced by the fixed colour in `drawn`, so boards come out the same on
    // each run; a test may change it between calls. The flag marks the gem as one that came from a
    // placeholder.
    std::shared_ptr<Gem> createGemFromPlaceholder() override {
        auto gem = createNormal(drawn, "");
        gem->isRegenerable = true;
        return gem;
    }
    // Keeps "?" as the colour itself instead of drawing one, and has no match finder.
    std::shared_ptr<Gem> createGemAny() override {
        return makeGem(std::make_shared<match3::TypeNormal>("?"), 1, false);
    }
    std::shared_ptr<Gem> createNormal(const std::string& match, const std::string& variant) override {
        // Unlike the special kinds below, an ordinary gem keeps makeGem's default match finder.
        return makeGem(std::make_shared<match3::TypeNormal>(match, variant));
    }
    std::shared_ptr<Gem> createCollectible(const std::string& match, const std::string& variant) override {
        return makeGem(std::make_shared<match3::TypeCollectible>(match, variant), 1, false);
    }
    std::shared_ptr<Gem> createPowerful() override {
        return makeGem(std::make_shared<match3::TypePowerful>(), 1, false);
    }
    std::shared_ptr<Gem> createDroppable(const std::string& match) override {
        return makeGem(std::make_shared<match3::TypeDroppable>(match), 1, false);
    }
    std::shared_ptr<Gem> createBox(std::int32_t lives, const std::string& variant) override {
        return makeGem(std::make_shared<match3::TypeBox>(variant), lives, false);
    }
    std::shared_ptr<Gem> createPowerBlocker(const std::string& variant) override {
        return makeGem(std::make_shared<match3::TypePowerBlocker>(variant), 1, false);
    }
    // The variant is accepted to fit the interface but not used.
    std::shared_ptr<Gem> createMultiCell(const std::vector<unsigned>& size, std::shared_ptr<Gem> content,
                                         std::int32_t lives, const std::string&) override {
        return makeGem(std::make_shared<match3::TypeMultiCell>(size, std::move(content)), lives, false);
    }
    std::shared_ptr<Gem> createInvisible() override {
        return makeGem(std::make_shared<match3::TypeInvisible>(), 1, false);
    }
    // The wrapper takes on the type of its target, and the target itself is kept as what replaces
    // the wrapper later.
    std::shared_ptr<Gem> createWrapper(std::shared_ptr<Gem> target, const std::string& variant,
                                       std::int32_t lives) override {
        // target->type has to be read here, before the next statement moves the target away and
        // leaves the pointer null.
        auto wrapper = makeGem(std::make_shared<match3::TypeWrapper>(target->type, variant), lives, false);
        // The respawn is owned by the wrapper and refers back to it by raw pointer; owning it
        // would form a cycle that is never freed.
        wrapper->respawn = std::make_shared<match3::SpawnReplaceImmediate>(std::move(target), wrapper.get());
        return wrapper;
    }
    std::shared_ptr<Gem> createCreeper(const std::string& variant) override {
        return makeGem(std::make_shared<match3::TypeCreeper>(variant), 1, false);
    }
    std::shared_ptr<Gem> createSpreader(const std::string& variant) override {
        return makeGem(std::make_shared<match3::TypeSpreader>(variant), 1, false);
    }
    std::shared_ptr<Gem> createGenerator(std::shared_ptr<Gem> generated, const std::string& variant, unsigned amount,
                                         unsigned triggers) override {
        // The gem to generate is handed over to the type. Lives are set to -1 here, where the
        // other kinds use 1 or the caller's number.
        return makeGem(std::make_shared<match3::TypeGenerator>(std::move(generated), variant, amount, triggers), -1,
                       false);
    }
    // Comes with a bomb booster already inside, so tests need not supply one.
    std::shared_ptr<Gem> createChest(const std::string& variant) override {
        auto chest = makeGem(std::make_shared<match3::TypeChest>(variant), 1, false);
        chest->booster = std::make_shared<match3::PropertyBooster>(std::make_shared<match3::BoosterBomb>());
        // As with powers, the property's link back to its gem must be set by hand after it is
        // attached.
        chest->booster->gem = chest.get();
        return chest;
    }
};

// A grid sized and filled with default cells, the viewport over all of it (up to 9 × 12).
inline std::unique_ptr<match3::Grid> makeGrid(unsigned width, unsigned height) {
    // Cells are made for the full rectangle, so getCell can be used at each position from (0, 0)
    // to (width - 1, height - 1).
    auto grid = std::make_unique<match3::Grid>();
    grid->setSize(width, height);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            auto cell = std::make_shared<match3::Cell>();
            // setCell is given no position besides the one the cell carries, so the coordinates
            // must be filled in first.
            cell->gridX = x;
            cell->gridY = y;
            grid->setCell(cell);
        }
    }
    return grid;
}

// The position is written to the gem before it is added, since addGem receives nothing else to
// place it by. No check is made that the cell is free or enabled.
inline void place(match3::Grid& grid, std::shared_ptr<Gem> gem, int x, int y) {
    gem->x = x;
    gem->y = y;
    grid.addGem(std::move(gem));
}

// One character per cell:
//   r g b y p o c  a settled ordinary gem of that colour
//   .  an empty cell          #  a disabled cell
//   P  a power gem            X  a box
//   C  a red collectible      N  a red gem outside the match-3 class
//   M  a red gem falling      I  a red gem being swapped
//   D  a red gem dying in its cell
//   W  a wrapper around a red gem that takes no part in matches
inline std::unique_ptr<match3::Grid> drawBoard(const std::vector<std::string>& rows) {
    // Letters not in this table or handled below, '.' among them, leave the cell empty; a mistyped
    // letter therefore does so too, without an error.
    static const std::map<char, std::string> colours{{'r', "red"},    {'g', "green"},  {'b', "blue"}, {'y', "yellow"},
                                                     {'p', "purple"}, {'o', "orange"}, {'c', "cyan"}};
    // The width comes from the first row, so there must be at least one row and none longer than
    // the first. For example, {"rM", "#."} gives a 2 by 2 grid: a red gem at (0, 0), a falling one
    // at (1, 0), a disabled cell at (0, 1) and an empty one at (1, 1).
    auto grid = makeGrid(static_cast<unsigned>(rows.front().size()), static_cast<unsigned>(rows.size()));
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const char ch = rows[y][x];
            std::shared_ptr<Gem> gem;
            // The branches just build the gem or change the cell; placing and state flags follow
            // in one spot after them.
            if (auto it = colours.find(ch); it != colours.end())
                gem = colourGem(it->second);
            else if (ch == '#')
                grid->getCell(x, y)->isEnabled = grid->getCell(x, y)->isOpen = false;
            else if (ch == 'P')
                gem = makeGem(std::make_shared<match3::TypePowerful>(), 1, false);
            else if (ch == 'X')
                gem = makeGem(std::make_shared<match3::TypeBox>(), 1, false);
            else if (ch == 'C')
                gem = makeGem(std::make_shared<match3::TypeCollectible>("red"), 1, false);
            else if (ch == 'N') {
                // Made without makeGem, because that would give it the match-3 class and a match
                // finder; lives stay at the class's default.
                gem = std::make_shared<Gem>();
                gem->type = std::make_shared<match3::TypeNormal>("red");
            } else if (ch == 'M' || ch == 'I' || ch == 'D') {
                // Starts as the same gem that 'r' makes; what sets these three apart is the flag
                // given after placing.
                gem = colourGem("red");
            } else if (ch == 'W') {
                // Just the inner gem's type outlives this block, shared with the wrapper. Unlike
                // the factory's wrapper this one has no respawn, so nothing is set up to take its
                // place when it goes.
                auto inner = colourGem("red");
                gem = makeGem(std::make_shared<match3::TypeWrapper>(inner->type, "n"), 1, false);
                gem->canTriggerMatch = false;
            }
            // Empty and disabled cells end here.
            if (!gem)
                continue;
            // The pointer is copied in, not moved, because the flags below are still set through
            // it.
            place(*grid, gem, x, y);
            // State is set after adding, so the grid takes the gem in as a settled, living one and
            // it keeps its cell. A dying gem is thus one that sits on the board with isAlive
            // false.
            gem->isMoving = ch == 'M';
            gem->isInteracting = ch == 'I';
            if (ch == 'D')
                gem->isAlive = false;
        }
    }
    return grid;
}

} // namespace board_test
