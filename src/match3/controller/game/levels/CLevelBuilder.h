// Turns a level document into the game of a run: both grids with their cells, gems, layers,
// walls, teleporters and hidden shapes, the objectives, the generation rules and the cameras.
// It also builds every gem from a gem template, for the document and at run time.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/utils/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class Game;
class Gem;
class GemFactory;
class GenerationRule;
class Grid;
class Layer;
class Property;
class PropertyPower;

class CLevelBuilder : public CGameController {
public:
    // Gem kinds are given the gem controller and the template, powers the whole template,
    // properties and layers their object, generation rules the game, the builder and their entry.
    using GemBuilder = std::function<std::shared_ptr<Gem>(GemFactory&, const orvane::Value&)>;
    using PowerBuilder = std::function<std::shared_ptr<PropertyPower>(const orvane::Value&)>;
    using PropertyBuilder = std::function<std::shared_ptr<Property>(const orvane::Value&)>;
    using LayerBuilder = std::function<std::shared_ptr<Layer>(const orvane::Value&)>;
    using RuleBuilder = std::function<std::shared_ptr<GenerationRule>(Game&, CLevelBuilder&, orvane::Value&)>;
    template <class B> using Registry = std::map<std::string, B, std::less<>>;

    // The widest and tallest board a document may ask for, in cells. The view shows 9 x 12 cells
    // and pans over larger boards; the largest levels are 12 cells wide and 24 tall. Beyond
    // this the board's build (and its opening shuffle) would take seconds, so the reader
    // refuses it, naming the limit and the size asked for.
    static constexpr unsigned MAX_BOARD_SIDE = 32;

    explicit CLevelBuilder(CGameRun& crun);
    ~CLevelBuilder() override;

    // The registries by document key, built once.
    static const Registry<GemBuilder>& gemTypes();
    static const Registry<PowerBuilder>& powers();
    static const Registry<PropertyBuilder>& properties();
    static const Registry<LayerBuilder>& layers();
    static const Registry<RuleBuilder>& generationRules();
    // Objective kinds the document may name; the reader keeps their entries on the game
    // (see Game::objectiveEntries) and builds the objectives from them once the board is read.
    static const std::vector<std::string_view>& objectiveTypes();
    template <class B> static void registerBuilder(Registry<B>& map, std::string key, B builder) {
        map[std::move(key)] = std::move(builder);
    }
    // The builder under key, else the fallback.
    template <class B> static const B& getByType(const Registry<B>& map, std::string_view key, const B& fallback) {
        auto it = map.find(key);
        return it == map.end() ? fallback : it->second;
    }

    // The base reads nothing; the match-3 builder reads the level document into the run's game.
    virtual void prepareGame() {}
    // Reads game.level->levelData into the game, writing its defaults and shorthands back
    // into the document; nothing without a document. Throws std::invalid_argument with the
    // reader's message on a broken document.
    void setupGame(Game& game);
    // Builds the cells, gems, teleporters, walls and hidden shapes of the document into grid.
    void setupGrid(Grid& grid, orvane::Value& document);

    // One gem from a gem template (text or object), rewriting the shorthands of an object
    // template in place; its generationData is the template as rewritten.
    std::shared_ptr<Gem> createGem(orvane::Value& gemTemplate);
    std::shared_ptr<Gem> createGem(const orvane::Value& gemTemplate);
    void addGemProperties(Gem& gem, const orvane::Value& props);
    // Null, logging "createProperty: unknown", for an unregistered type.
    std::shared_ptr<Property> createProperty(Gem& gem, const orvane::Value& json);
    std::shared_ptr<Layer> createLayer(const orvane::Value& json);
    // Builds the objective of the entry onto the game; an unknown kind logs "createObjective:
    // invalid" and throws "addObjective: unhandled objective type".
    void addObjective(Game& game, orvane::Value json);
    // Each refuses an element with a cell outside the board, naming where.
    void createTeleporter(Grid& grid, const orvane::Value& entry);
    void createWall(Grid& grid, const orvane::Value& entry);
    void createHidden(Grid& grid, const orvane::Value& entry);
    static bool isPlaceholderGem(const orvane::Value& value);
    static bool isPlaceholderCell(const orvane::Value& entry);

    // The default `generation` list of a document that has none.
    static orvane::Value defaultGeneration();

protected:
    void setupCells(Grid& grid, orvane::Value& cells);
    void setupCell(Grid& grid, unsigned x, unsigned y, orvane::Value& entry);
    void setupImpliedTeleports(Grid& grid);
    void setupMultiCells(Grid& grid);
    void setupObjectives(Game& game, orvane::Value& document);
    void setupGeneration(Game& game, orvane::Value& document);
    // The colours of the gem-collecting goals, which the difficulty never makes rarer.
    std::vector<std::string> goalMatches(const Game& game);
    // The shadow grid: the same document again, emptied of its gems, with its own flow graph.
    void setupShadowGrid(Game& game, orvane::Value& document);

private:
    // A template in the form createGem reads: wrapper and bomb shorthands applied.
    static void rewriteTemplate(orvane::Value& object);
    // The gem of a template in that form, a text or an object.
    std::shared_ptr<Gem> buildGem(const orvane::Value& object);
};

} // namespace match3
