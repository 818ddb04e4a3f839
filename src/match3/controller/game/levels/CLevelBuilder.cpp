/*
 * Builds a playable game from a level's JSON document: objectives, generation rules, the board
 * with its gems, a shadow grid without gems, and cameras. setupGame runs the stages in a fixed
 * order and edits the document as it goes, so a later stage can read what an earlier one wrote.
 * Type names in the JSON are looked up in registries of reader functions; gems, layers and rules
 * have a plain reader to fall back on. Malformed input ends in J::fail, and the code after each
 * check relies on that call not returning.
 */
#include "match3/controller/game/levels/CLevelBuilder.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/CGrid.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/LayerSpreader.h"
#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/Teleporter.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/cameras/Camera.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/games/generation/GenerationRuleDropper.h"
#include "match3/model/game/games/generation/GenerationRuleRandomGem.h"
#include "match3/model/game/games/generation/GenerationRuleRandomProperties.h"
#include "match3/model/game/games/generation/GenerationRuleSetRandom.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/gems/types/Type.h"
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
#include "match3/model/game/objectives/ObjectiveRegistry.h"
#include "match3/model/levels/Level.h"
#include "orvane/log/Log.h"

#include <algorithm>
#include <cstdint>

namespace match3 {

using orvane::Value;
using J = LevelJSONUtils;

static orvane::Log& log() {
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.controller.game.levels.CLevelBuilder"));
    return logger;
}

// Templates nest through wrappers, generators and multi-cell contents; a document nesting them
// deeper than any level does is refused before the reader runs out of stack.
static constexpr unsigned MAX_TEMPLATE_DEPTH = 32;

CLevelBuilder::CLevelBuilder(CGameRun& crun) : CGameController(crun) {}

CLevelBuilder::~CLevelBuilder() = default;

// --- registries --------------------------------------------------------------------------------

const CLevelBuilder::Registry<CLevelBuilder::GemBuilder>& CLevelBuilder::gemTypes() {
    // Filled once, on first use. The plain kind is absent on purpose of lookup: buildGem passes
    // its reader as the fallback for a type that isn't listed here.
    static const Registry<GemBuilder> registry = [] {
        Registry<GemBuilder> map;
        registerBuilder<GemBuilder>(map, std::string(TypeBox::TYPE), &TypeBox::fromJSON);
        registerBuilder<GemBuilder>(map, std::string(TypeChest::TYPE), &TypeChest::fromJSON);
        registerBuilder<GemBuilder>(map, std::string(TypeCollectible::TYPE), &TypeCollectible::fromJSON);
        registerBuilder<GemBuilder>(map, std::string(TypeCreeper::TYPE), &TypeCreeper::fromJSON);
        registerBuilder<GemBuilder>(map, std::string(TypeDroppable::TYPE), &TypeDroppable::fromJSON);
        registerBuilder<GemBuilder>(map, std::string(TypeGenerator::TYPE), &TypeGenerator::fromJSON);
        registerBuilder<GemBuilder>(map, std::string(TypeInvisible::TYPE), &TypeInvisible::fromJSON);
        registerBuilder<GemBuilder>(map, std::string(TypeMultiCell::TYPE), &TypeMultiCell::fromJSON);
        registerBuilder<GemBuilder>(map, std::string(TypePowerBlocker::TYPE), &TypePowerBlocker::fromJSON);
        registerBuilder<GemBuilder>(map, std::string(TypePowerful::TYPE), &TypePowerful::fromJSON);
        registerBuilder<GemBuilder>(map, std::string(TypeSpreader::TYPE), &TypeSpreader::fromJSON);
        registerBuilder<GemBuilder>(map, std::string(TypeWrapper::TYPE), &TypeWrapper::fromJSON);
        return map;
    }();
    return registry;
}

const CLevelBuilder::Registry<CLevelBuilder::PowerBuilder>& CLevelBuilder::powers() {
    static const Registry<PowerBuilder> registry = [] {
        Registry<PowerBuilder> map;
        registerBuilder<PowerBuilder>(map, std::string(PropertyPowerType::TYPE), &PropertyPowerType::fromJSON);
        // Both line directions share one reader, as do both cross shapes. The reader is given the
        // whole template rather than the key it was found under.
        registerBuilder<PowerBuilder>(map, std::string(PropertyPowerLine::TYPE_HORIZONTAL),
                                      &PropertyPowerLine::fromJSON);
        registerBuilder<PowerBuilder>(map, std::string(PropertyPowerLine::TYPE_VERTICAL), &PropertyPowerLine::fromJSON);
        registerBuilder<PowerBuilder>(map, std::string(PropertyPowerCross::TYPE_PLUS), &PropertyPowerCross::fromJSON);
        registerBuilder<PowerBuilder>(map, std::string(PropertyPowerCross::TYPE_X), &PropertyPowerCross::fromJSON);
        registerBuilder<PowerBuilder>(map, std::string(PropertyPowerZone::TYPE), &PropertyPowerZone::fromJSON);
        registerBuilder<PowerBuilder>(map, std::string(PropertyPowerFly::TYPE), &PropertyPowerFly::fromJSON);
        return map;
    }();
    return registry;
}

const CLevelBuilder::Registry<CLevelBuilder::PropertyBuilder>& CLevelBuilder::properties() {
    static const Registry<PropertyBuilder> registry = [] {
        Registry<PropertyBuilder> map;
        registerBuilder<PropertyBuilder>(
            map, std::string(PropertyTicking::TYPE),
            [](const Value& json) -> std::shared_ptr<Property> { return PropertyTicking::fromJSON(json); });
        return map;
    }();
    return registry;
}

const CLevelBuilder::Registry<CLevelBuilder::LayerBuilder>& CLevelBuilder::layers() {
    static const Registry<LayerBuilder> registry = [] {
        Registry<LayerBuilder> map;
        registerBuilder<LayerBuilder>(map, std::string(LayerSpreader::TYPE), &LayerSpreader::fromJSON);
        return map;
    }();
    return registry;
}

// A rule's rate as the reader hands it on: the larger of 0 and the entry's `rate`; an entry
// without one is automatic, like a rate of 0.
static double rateOf(const Value& entry) {
    const Value* rate = J::find(entry, "rate");
    if (rate == nullptr)
        return 0;
    if (!rate->is_number())
        J::fail("setupGeneration", "rate must be a number, got " + rate->dump());
    return std::max(0.0, rate->get<double>());
}

// Serves both as a registered rule and as the fallback for rule types that aren't registered.
// entry["gem"] would insert a null if the key were missing, so setupGeneration checks for it
// first. The entry is writable, so createGem may rewrite its gem in place.
static std::shared_ptr<GenerationRule> readRandomGemRule(Game& game, CLevelBuilder& builder, Value& entry) {
    return std::make_shared<GenerationRuleRandomGem>(game, builder.createGem(entry["gem"]), rateOf(entry));
}

const CLevelBuilder::Registry<CLevelBuilder::RuleBuilder>& CLevelBuilder::generationRules() {
    static const Registry<RuleBuilder> registry = [] {
        Registry<RuleBuilder> map;
        registerBuilder<RuleBuilder>(
            map, std::string(GenerationRuleDropper::TYPE), [](Game& game, CLevelBuilder& builder, Value& entry) {
                // This rule is paced by simultaneous and interval, each 0 when missing; a rate in
                // the entry isn't read here.
                constexpr std::string_view op = "setupGeneration";
                return std::make_shared<GenerationRuleDropper>(game, builder.createGem(entry["gem"]),
                                                               J::intOr(entry, "simultaneous", 0, op),
                                                               J::intOr(entry, "interval", 0, op));
            });
        registerBuilder<RuleBuilder>(map, std::string(GenerationRuleRandomProperties::TYPE),
                                     [](Game& game, CLevelBuilder& builder, Value& entry) {
                                         return std::make_shared<GenerationRuleRandomProperties>(
                                             game, builder.createGem(entry["gem"]), rateOf(entry));
                                     });
        registerBuilder<RuleBuilder>(map, std::string(GenerationRuleRandomGem::TYPE), &readRandomGemRule);
        return map;
    }();
    return registry;
}

const std::vector<std::string_view>& CLevelBuilder::objectiveTypes() {
    // The complete list of types addObjective accepts. "gemDyna" isn't in it because it is renamed
    // to "gem" before the check.
    static const std::vector<std::string_view> kinds{"drop",        "gem",   "hidden", "infinite",      "layer",
                                                     "layerSpread", "moves", "score",  "scoreOptional", "ticking"};
    return kinds;
}

// --- gems --------------------------------------------------------------------------------------

bool CLevelBuilder::isPlaceholderGem(const Value& value) {
    return value.is_string() && value.get_ref<const std::string&>() == TypeNormal::MATCH_ANY;
}

bool CLevelBuilder::isPlaceholderCell(const Value& entry) {
    // A cell entry counts as a placeholder either as a bare text or through a "gem" that is one. A
    // gem written as an object doesn't count, whatever its match.
    if (isPlaceholderGem(entry))
        return true;
    const Value* gem = J::find(entry, "gem");
    return gem != nullptr && isPlaceholderGem(*gem);
}

// Brings two shorthand forms to the full form the readers expect. Running it again on its own
// result changes nothing, which matters because the same document is read once for the board and
// again for the shadow grid.
void CLevelBuilder::rewriteTemplate(Value& object) {
    if (J::flag(object, "wrapper")) {
        // Both keys go before the copy, so neither the outer nor the inner template keeps them.
        // For example, {"wrapper": true, "lives": 2, "match": "red"} becomes a wrapper that still
        // has "match": "red" and whose "gem" is {"match": "red"}. Without the erase, the inner
        // template would wrap itself again each time it was read.
        object.erase("wrapper");
        object.erase("lives");
        Value inner = object;
        object["type"] = TypeWrapper::TYPE;
        object["gem"] = std::move(inner);
    }
    // Read after the wrapping step, so it sees the outer type. A shorthand type moved into the
    // inner gem is dealt with when that gem is created.
    const Value* type = J::find(object, "type");
    if (type != nullptr && type->is_string() && type->get_ref<const std::string&>() == PropertyPowerType::TYPE) {
        object["type"] = TypePowerful::TYPE;
        object["power"] = PropertyPowerType::TYPE;
    }
}

// Must test the same two conditions as rewriteTemplate. A form added there but not here would go
// unexpanded when the template is const.
static bool needsRewrite(const Value& object) {
    if (J::flag(object, "wrapper"))
        return true;
    const Value* type = J::find(object, "type");
    return type != nullptr && type->is_string() && type->get_ref<const std::string&>() == PropertyPowerType::TYPE;
}

namespace {
// Counts one level of template nesting for as long as it lives. With the limit at 32, thirty-two
// nested builds pass, and the next one raises the count to 33 and is refused.
struct DepthGuard {
    unsigned& depth;
    explicit DepthGuard(unsigned& d) : depth(d) {
        if (++depth > MAX_TEMPLATE_DEPTH) {
            // A constructor that doesn't finish gets no destructor call, so the count is taken
            // back by hand; otherwise each refusal would leave it one too high for later gems.
            --depth;
            J::fail("createGem", "gem templates nested too deep");
        }
    }
    ~DepthGuard() { --depth; }
};
} // namespace

// One count per thread, so gems built on two threads at once don't add to each other's depth.
static thread_local unsigned templateDepth = 0;

// Makes the gem in layers: the reader of its kind first, then a power, properties and quantity
// from the template on top. It doesn't record the template; both createGem overloads do that
// afterwards.
std::shared_ptr<Gem> CLevelBuilder::buildGem(const Value& object) {
    constexpr std::string_view op = "createGem";
    const DepthGuard guard(templateDepth);
    static const GemBuilder normal = &TypeNormal::fromJSON;
    // A text reads as an object holding only that "match": no kind, power, properties or
    // quantity, so the plain kind's reader takes it as it stands.
    if (object.is_string()) {
        std::shared_ptr<Gem> gem = normal(*crun->cgem, object);
        if (!gem)
            J::fail(op, "no gem made of " + Value{{"match", object}}.dump());
        return gem;
    }
    const std::string type = J::textOr(object, "type", "", op);
    // An absent type reads as an empty text and, like an unknown one, gets the plain reader.
    const GemBuilder& reader = getByType(gemTypes(), type, normal);
    std::shared_ptr<Gem> gem = reader(*crun->cgem, object);
    if (!gem)
        J::fail(op, "no gem made of " + object.dump());
    const std::string powerKey = PropertyPower::getPowerKey(object);
    if (!powerKey.empty()) {
        // A power key with no registered reader is passed over without an error, and the gem keeps
        // whatever power its kind gave it.
        auto it = powers().find(powerKey);
        if (it != powers().end())
            if (std::shared_ptr<PropertyPower> power = it->second(object)) {
                // The template's power takes the place of one the kind gives (a spreader's
                // cross), so a written-back gem reads with the score it had.
                crun->cgem->removePower(*gem);
                crun->cgem->addPower(*gem, std::move(power));
            }
    }
    if (const Value* props = J::find(object, "props"))
        addGemProperties(*gem, *props);
    if (const Value* quantity = J::find(object, "quantity")) {
        const unsigned n = J::toUnsigned(*quantity, op, "quantity");
        // A quantity of 0 counts as not given and leaves the value the gem already has.
        if (n != 0)
            gem->quantity = n;
    }
    return gem;
}

// The writable form: an object template is expanded where it stands, so the document itself ends
// up holding the full form, and the gem's generationData is a copy of that.
std::shared_ptr<Gem> CLevelBuilder::createGem(Value& gemTemplate) {
    if (gemTemplate.is_object()) {
        rewriteTemplate(gemTemplate);
        std::shared_ptr<Gem> gem = buildGem(gemTemplate);
        gem->generationData = gemTemplate;
        return gem;
    }
    // The cast selects the const overload; without it this line would call itself without end.
    return createGem(static_cast<const Value&>(gemTemplate));
}

std::shared_ptr<Gem> CLevelBuilder::createGem(const Value& gemTemplate) {
    std::shared_ptr<Gem> gem;
    if (gemTemplate.is_string()) {
        gem = buildGem(gemTemplate);
    } else if (gemTemplate.is_object()) {
        // The template is copied only when it must be expanded, since it can't be changed here.
        // The copy is writable, so the call below goes to the other overload, which also sets
        // generationData.
        if (!needsRewrite(gemTemplate)) {
            gem = buildGem(gemTemplate);
        } else {
            Value rewritten = gemTemplate;
            return createGem(rewritten);
        }
    } else {
        J::fail("createGem", "a gem template must be a text or an object, got " + gemTemplate.dump());
    }
    gem->generationData = gemTemplate;
    return gem;
}

void CLevelBuilder::addGemProperties(Gem& gem, const Value& props) {
    if (!props.is_array())
        J::fail("addGemProperties", "props must be a list, got " + props.dump());
    // A property of unknown type comes back null and is left out, while the rest of the list is
    // still read. The owner is set before the property is added to the gem.
    for (const Value& json : props) {
        if (std::shared_ptr<Property> property = createProperty(gem, json)) {
            property->gem = &gem;
            gem.addProperty(std::move(property));
        }
    }
}

std::shared_ptr<Property> CLevelBuilder::createProperty(Gem&, const Value& json) {
    const std::string type = J::textOr(json, "type", "", "createProperty");
    auto it = properties().find(type);
    if (it == properties().end()) {
        // Unlike a malformed value, an unknown property type is only logged, so the level still
        // loads without it.
        log().warn("createProperty: unknown", json);
        return nullptr;
    }
    return it->second(json);
}

std::shared_ptr<Layer> CLevelBuilder::createLayer(const Value& json) {
    static const LayerBuilder plain = &Layer::fromJSON;
    // The layer must be an object, but its type may be missing or unknown: both get the plain
    // reader.
    if (!json.is_object())
        J::fail("createLayer", "a layer must be an object, got " + json.dump());
    return getByType(layers(), J::textOr(json, "type", "", "createLayer"), plain)(json);
}

static std::string at(long long x, long long y) {
    return std::to_string(x) + "," + std::to_string(y);
}

static std::string boardSize(const Grid& grid) {
    return std::to_string(grid.cellsX) + " x " + std::to_string(grid.cellsY);
}

void CLevelBuilder::createTeleporter(Grid& grid, const Value& entry) {
    // Both ends must be cells of the grid before anything is added. On an 8 x 8 board, a
    // teleporter from 2,0 to 9,3 is refused, and the message names 9,3 as the end at fault.
    std::shared_ptr<Teleporter> t = Teleporter::fromJSON(entry);
    for (const auto& [x, y] : {std::pair{t->fx, t->fy}, std::pair{t->tx, t->ty}})
        if (grid.getCell(static_cast<int>(x), static_cast<int>(y)) == nullptr)
            J::fail("setupGrid", "the teleporter " + at(t->fx, t->fy) + " to " + at(t->tx, t->ty) +
                                     " reaches outside the " + boardSize(grid) + " board at " + at(x, y));
    grid.addTeleporter(std::move(t));
}

void CLevelBuilder::createWall(Grid& grid, const Value& entry) {
    // Held to the same rule as a teleporter: on an 8 x 8 board the last column is 7, so a wall
    // ending at 8,0 is refused.
    std::shared_ptr<Wall> w = Wall::fromJSON(entry);
    for (const auto& [x, y] : {std::pair{w->fx, w->fy}, std::pair{w->tx, w->ty}})
        if (grid.getCell(static_cast<int>(x), static_cast<int>(y)) == nullptr)
            J::fail("setupGrid", "the wall " + at(w->fx, w->fy) + " to " + at(w->tx, w->ty) + " reaches outside the " +
                                     boardSize(grid) + " board at " + at(x, y));
    grid.addWall(std::move(w));
}

void CLevelBuilder::createHidden(Grid& grid, const Value& entry) {
    constexpr std::string_view op = "setupGrid";
    // Names the shape by its "ref" in error messages, and adds nothing when the entry has none.
    const auto where = [&] {
        const Value* ref = J::find(entry, "ref");
        return ref != nullptr ? " at " + ref->dump() : std::string();
    };
    // A rectangle longer than the board in both ways cannot fit however it is turned; it is
    // refused before its cells are listed.
    if (const Value* rect = J::find(entry, "rect"); rect != nullptr && rect->is_array() && rect->size() == 2) {
        const unsigned w = J::toUnsigned((*rect)[0], op, "rect");
        const unsigned h = J::toUnsigned((*rect)[1], op, "rect");
        // The longer side is the limit, since the shape may be turned. On a 9 x 5 board, [3, 8]
        // passes here and is judged cell by cell below, while [10, 1] is refused at once.
        const unsigned side = std::max(grid.cellsX, grid.cellsY);
        if (w > side || h > side)
            J::fail(op, "the hidden shape" + where() + " of " + std::to_string(w) + " x " + std::to_string(h) +
                            " cells reaches outside the " + boardSize(grid) + " board");
    }
    std::shared_ptr<Hidden> hidden = Hidden::fromJSON(entry);
    // The deciding check: each cell the shape covers must exist, and the first one that doesn't is
    // named in the message.
    for (const GridPoint& p : hidden->getCoords())
        if (grid.getCell(p.x, p.y) == nullptr)
            J::fail(op, "the hidden shape" + where() + " reaches outside the " + boardSize(grid) + " board at " +
                            at(p.x, p.y));
    grid.addHidden(std::move(hidden));
}

// --- objectives --------------------------------------------------------------------------------

void CLevelBuilder::addObjective(Game& game, Value json) {
    // json is a copy, so the renaming below reaches the game's entry but not the level document. A
    // type that isn't a text is treated like a missing one and refused.
    const Value* type = J::find(json, "type");
    std::string kind = type != nullptr && type->is_string() ? type->get<std::string>() : std::string();
    if (kind == "gemDyna") {
        kind = "gem";
        json["type"] = kind;
    }
    const auto& kinds = objectiveTypes();
    if (kind.empty() || std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
        log().error("createObjective: invalid", json);
        J::fail("addObjective", "unhandled objective type");
    }
    game.addObjectiveEntry(std::move(json));
}

void CLevelBuilder::setupObjectives(Game& game, Value& document) {
    constexpr std::string_view op = "setupObjectives";
    // contains is asked first because [] on a writable object would insert the missing key. An
    // explicit null is then treated like a missing list, and both give one "infinite" objective;
    // an empty list doesn't.
    Value* objectives = document.contains("objectives") ? &document["objectives"] : nullptr;
    if (objectives != nullptr && objectives->is_null())
        objectives = nullptr;
    if (objectives == nullptr) {
        addObjective(game, Value{{"type", "infinite"}});
    } else {
        if (!objectives->is_array())
            J::fail(op, "objectives must be a list, got " + objectives->dump());
        // Set after the walk: adding a key to the document could move the list being walked.
        std::optional<Value> hiddenShapes;
        for (Value& entry : *objectives) {
            const Value* hidden = J::find(entry, "hidden");
            // The shapes nested in the objective are lifted out to where setupGrid looks for them.
            // For example, {"type": "line", "shapes": [{"rect": [2, 1]}]} gives the list [{"rect":
            // [2, 1], "type": "line"}] and a hiddenType of "line" on the entry. The shared type
            // replaces one a shape carries itself.
            if (J::textOr(entry, "type", "", op) == "hidden" && hidden != nullptr && hidden->is_object()) {
                const Value* hiddenType = J::find(*hidden, "type");
                const Value* shapes = J::find(*hidden, "shapes");
                if (shapes == nullptr || !shapes->is_array())
                    J::fail(op, "hidden.shapes must be a list");
                Value list = Value::array();
                for (const Value& shape : *shapes) {
                    if (!shape.is_object())
                        J::fail(op, "a hidden shape must be an object, got " + shape.dump());
                    Value typed = shape;
                    if (hiddenType != nullptr)
                        typed["type"] = *hiddenType;
                    list.push_back(std::move(typed));
                }
                if (hiddenType != nullptr)
                    entry["hiddenType"] = *hiddenType;
                hiddenShapes = std::move(list);
            }
            // Called after hiddenType is written, because the game receives a copy of the entry as
            // it is now.
            addObjective(game, entry);
        }
        // Replaces a "hidden" list the document may already have. setupGrid reads this key, so the
        // objectives have to be set up before the grid.
        if (hiddenShapes)
            document["hidden"] = std::move(*hiddenShapes);
    }
    // Makes sure there is a score entry of some kind: without one, an optional score with the
    // steps 1000, 2000 and 3000 is added. This also covers the "infinite" case and an empty list.
    const bool hasScore = std::any_of(game.objectiveEntries.begin(), game.objectiveEntries.end(), [](const Value& e) {
        const std::string type = e.value("type", "");
        return type == "score" || type == "scoreOptional";
    });
    if (!hasScore)
        game.addObjectiveEntry(Value{{"type", "scoreOptional"}, {"scores", Value::array({1000, 2000, 3000})}});
}

// Collects the match of each gem or drop goal, in the order of the entries and with repeats kept.
// Other goals, and those without a gem, add nothing.
std::vector<std::string> CLevelBuilder::goalMatches(const Game& game) {
    std::vector<std::string> matches;
    for (const Value& entry : game.objectiveEntries) {
        const std::string type = entry.value("type", "");
        const Value* gem = J::find(entry, "gem");
        if ((type != "gem" && type != "drop") || gem == nullptr)
            continue;
        // This gem never reaches the board. It is built so that the goal's template is read by the
        // same rules as any other, and only its type's match is used.
        std::shared_ptr<Gem> goal = createGem(*gem);
        if (goal->type)
            matches.push_back(goal->type->match);
    }
    return matches;
}

// --- generation rules --------------------------------------------------------------------------

Value CLevelBuilder::defaultGeneration() {
    // The rules for a document that brings none: one drop rule, six colours with a rate of 0,
    // which makes them automatic, and a rule at a set rate of 0.1 for gems with a ticking property
    // of 10 lives.
    Value list = Value::array();
    list.push_back(Value{{"type", "drop"}, {"gem", Value{{"type", "drop"}, {"match", "cyan"}}}});
    for (const char* colour : {"blue", "red", "green", "yellow", "purple", "orange"})
        list.push_back(Value{{"type", "normal"}, {"gem", colour}, {"rate", 0}});
    list.push_back(
        Value{{"type", "props"},
              {"gem", Value{{"match", "?"}, {"props", Value::array({Value{{"type", "ticking"}, {"lives", 10}}})}}},
              {"rate", 0.1}});
    return list;
}

// Expects "generation" to be in the document, which setupGame sees to. Were it missing, [] would
// insert a null and the list check would refuse it.
void CLevelBuilder::setupGeneration(Game& game, Value& document) {
    constexpr std::string_view op = "setupGeneration";
    Value& list = document["generation"];
    if (!list.is_array())
        J::fail(op, "generation must be a list, got " + list.dump());
    for (Value& entry : list) {
        if (!entry.is_object())
            J::fail(op, "a generation rule must be an object, got " + entry.dump());
        if (J::find(entry, "gem") == nullptr)
            J::fail(op, "a generation rule needs a gem");
        // A placeholder would draw from the very rules being read: it is read as a joker.
        Value& gem = entry["gem"];
        // Both spellings of a placeholder are covered, the bare text and an object whose match is
        // one. In the object only the match changes, so its props and other keys survive.
        if (isPlaceholderGem(gem))
            gem = Value{{"match", TypeNormal::MATCH_ANY_NOREPLACE}};
        else if (gem.is_object() && isPlaceholderGem(gem.value("match", Value())))
            gem["match"] = TypeNormal::MATCH_ANY_NOREPLACE;
        static const RuleBuilder normal = &readRandomGemRule;
        // The rule reader gets the entry after the placeholder has been replaced. A missing or
        // unknown type makes a random gem rule.
        const RuleBuilder& build = getByType(generationRules(), J::textOr(entry, "type", "", op), normal);
        game.addRule(build(game, *this, entry));
    }
    // Run only when the whole list has been read, so that automatic rates are worked out with all
    // rules present. The second rule set is optional, hence the check.
    game.generationBase->autoRates();
    if (game.generationAfter)
        game.generationAfter->autoRates();
}

// --- the grid ----------------------------------------------------------------------------------

void CLevelBuilder::setupGrid(Grid& grid, Value& document) {
    constexpr std::string_view op = "setupGrid";
    const Value* size = J::find(document, "size");
    if (size == nullptr || !size->is_array() || size->size() != 2)
        J::fail(op, "size must be [width, height]");
    // Zero sides are refused here, which also keeps setupCells from dividing by a width of 0.
    const unsigned width = J::toUnsigned((*size)[0], op, "size");
    const unsigned height = J::toUnsigned((*size)[1], op, "size");
    if (width == 0 || height == 0)
        J::fail(op, "size must be at least [1, 1]");
    if (width > MAX_BOARD_SIDE || height > MAX_BOARD_SIDE)
        J::fail(op, "the board of " + std::to_string(width) + " x " + std::to_string(height) +
                        " cells is larger than the limit of " + std::to_string(MAX_BOARD_SIDE) + " x " +
                        std::to_string(MAX_BOARD_SIDE));
    // The list must match the size exactly: a 3 x 2 board needs 6 entries, with null for the
    // holes. The product is taken in 64 bits so that it can't wrap.
    Value* cells = document.contains("cells") ? &document["cells"] : nullptr;
    // Checked before the board is allocated, so a wild size fails as cleanly as a short list.
    if (cells == nullptr || !cells->is_array() ||
        cells->size() != static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height))
        J::fail("setupCells", "invalid cells array");
    grid.setSize(width, height);
    // Every position gets a cell before any entry is read. setupCell and setupImpliedTeleports use
    // getCell's result without a null check and depend on this.
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            auto cell = std::make_shared<Cell>();
            cell->gridX = x;
            cell->gridY = y;
            grid.setCell(std::move(cell));
        }
    }
    // The cells are filled in before the lists below are read, so listed teleporters are added
    // after the implied ones are set.
    setupCells(grid, *cells);
    // Reads one optional list of the document: a missing key means no entries, anything but a list
    // is refused.
    const auto each = [&](const char* key, const auto& add) {
        const Value* list = J::find(document, key);
        if (list == nullptr)
            return;
        if (!list->is_array())
            J::fail(op, std::string(key) + " must be a list, got " + list->dump());
        for (const Value& entry : *list)
            add(entry);
    };
    each("teleporters", [&](const Value& entry) { createTeleporter(grid, entry); });
    each("walls", [&](const Value& entry) { createWall(grid, entry); });
    each("hidden", [&](const Value& entry) { createHidden(grid, entry); });
}

void CLevelBuilder::setupCells(Grid& grid, Value& cells) {
    const unsigned width = grid.cellsX;
    // Entries run row by row from the top left: on a board 5 wide, entry 13 is x = 13 % 5 = 3, y =
    // 13 / 5 = 2.
    for (std::size_t i = 0; i < cells.size(); ++i)
        setupCell(grid, static_cast<unsigned>(i % width), static_cast<unsigned>(i / width), cells[i]);
    // Both steps look across cells, at gaps further down a column and at gems over several cells,
    // so they wait until the last entry has been read.
    setupImpliedTeleports(grid);
    setupMultiCells(grid);
}

void CLevelBuilder::setupCell(Grid& grid, unsigned x, unsigned y, Value& entry) {
    constexpr std::string_view op = "setupCell";
    Cell& cell = *grid.getCell(static_cast<int>(x), static_cast<int>(y));
    std::shared_ptr<Gem> gem;
    // A null entry is a hole: the cell object stays in the grid, disabled and closed, and gets no
    // gem.
    if (entry.is_null()) {
        cell.isEnabled = false;
        cell.isOpen = false;
    } else if (entry.is_string()) {
        gem = createGem(entry);
    } else if (entry.is_object()) {
        cell.isGenerator = J::flag(entry, "gen");
        cell.isTrigger = J::flag(entry, "drop");
        if (const Value* layer = J::find(entry, "layer"))
            cell.setLayer(createLayer(*layer));
        cell.setConveyType(J::unsignedOr(entry, "convey", Cell::CONVEY_DOWN, op));
        // Looked up first, since entry["gem"] on a writable entry would otherwise add a null gem
        // to the document and then fail in createGem.
        if (J::find(entry, "gem") != nullptr)
            gem = createGem(entry["gem"]);
    } else {
        J::fail(op, "invalid input");
    }
    cell.isPlaceholder = isPlaceholderCell(entry);
    if (gem) {
        // addGem is handed no position, so the gem has to carry its own before it is passed on.
        gem->x = x;
        gem->y = y;
        grid.addGem(std::move(gem));
    }
}

void CLevelBuilder::setupImpliedTeleports(Grid& grid) {
    // Per column, each enabled cell to the nearest enabled cell below it across a gap.
    for (unsigned x = 0; x < grid.cellsX; ++x) {
        // With rows 0, 1 and 4 enabled, row 1 gets a teleport to row 4, while 0 to 1 is no gap and
        // gets none. upper is the last enabled cell above, so the unsigned difference can't wrap.
        // Disabled cells above the first enabled one link to nothing.
        Cell* upper = nullptr;
        for (unsigned y = 0; y < grid.cellsY; ++y) {
            Cell* cell = grid.getCell(static_cast<int>(x), static_cast<int>(y));
            if (!cell->isEnabled)
                continue;
            if (upper != nullptr && cell->gridY - upper->gridY > 1)
                upper->teleport = cell;
            upper = cell;
        }
    }
}

void CLevelBuilder::setupMultiCells(Grid& grid) {
    // Walks a copy of the list, so the loop doesn't depend on grid.gems staying unchanged while
    // attach works on the grid.
    const Grid::GemList gems = grid.gems.toList();
    for (const auto& gem : gems)
        if (const auto* multi = dynamic_cast<const TypeMultiCell*>(gem->type.get()))
            multi->attach(*gem, grid);
}

void CLevelBuilder::setupShadowGrid(Game& game, Value& document) {
    Grid& shadow = *game.shadowGrid;
    // Reads the same document a second time, which gives this grid the same cells, walls,
    // teleporters and hidden shapes. The gems that come with them are then taken off.
    setupGrid(shadow, document);
    // Takes the front gem until none is left instead of iterating, as each removal changes the
    // list.
    while (!shadow.gems.empty())
        shadow.removeGem(*shadow.gems.front());
    // Done last, so the paths are worked out on the grid without its gems.
    crun->cgrid->repathGrid(shadow);
}

// --- the game ----------------------------------------------------------------------------------

void CLevelBuilder::setupGame(Game& game) {
    constexpr std::string_view op = "setupGame";
    // A reference, not a copy: the defaults and rewrites made during setup stay in the level's own
    // data. A null document leaves the game as it is.
    Value& document = game.level->levelData;
    if (document.is_null())
        return;
    if (!document.is_object())
        J::fail(op, "a level document must be an object");
    if (J::find(document, "name") != nullptr)
        game.level->name = J::textOr(document, "name", "", op);
    // The default is written into the document rather than passed along, so setupGeneration has
    // one source to read.
    if (J::find(document, "generation") == nullptr)
        document["generation"] = defaultGeneration();

    setupObjectives(game, document);
    setupGeneration(game, document);
    // The goals' matches are gathered only for a negative difficulty; otherwise the list is empty.
    // They come from the objective entries, so those must be set up by now, and the call stands
    // before the first board gem is made.
    game.adjustDifficulty(crun->random(), game.difficulty < 0 ? goalMatches(game) : std::vector<std::string>());
    setupGrid(*game.grid, document);
    setupShadowGrid(game, document);

    // Needs the finished board, since it looks for a ticking property on the gems actually placed.
    // The entry is added only if the document didn't list one, and before the build below turns
    // entries into objectives.
    const bool hasTicking = std::any_of(game.grid->gems.begin(), game.grid->gems.end(),
                                        [](const auto& gem) { return PropertyTicking::getTicking(*gem) != nullptr; });
    const bool tickingListed = std::any_of(game.objectiveEntries.begin(), game.objectiveEntries.end(),
                                           [](const Value& e) { return e.value("type", "") == "ticking"; });
    if (hasTicking && !tickingListed)
        game.addObjectiveEntry(Value{{"type", "ticking"}});
    // The objectives look at the finished board (quantities of "all" and "dynamic" goals).
    ObjectiveRegistry::build(game, *this);

    // The callback makes its list from the game's current objectives each time it is called. It
    // holds plain pointers, so neither it nor a list it returned may be used once the game is
    // gone.
    Game* const owner = &game;
    game.cameras = Camera::createCameras(game, [owner] {
        Camera::ObjectiveList out;
        for (const auto& objective : owner->objectives)
            out.push_back(objective.get());
        return out;
    });
    game.generationBase->print();
}

} // namespace match3
