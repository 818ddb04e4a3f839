/*
 * Checks a content document against the rules of its kind, which is read from the last segments of
 * its key. Each kind has a function that stops at the first problem and returns it as a text plus
 * parameters, or nothing when the document passes. find() picks the function and returns its
 * result; check() turns a result into an ApiError. Episode documents are recognised first and go
 * to EpisodesCheck, and a key of no known kind passes unchecked.
 */
#include "devserver/ContentCheck.h"

#include "devserver/ApiError.h"
#include "devserver/EpisodesCheck.h"
#include "match3/controller/game/levels/CLevelBuilder.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;
using Problem = ContentCheck::Problem;

enum class Kind { None, StoryConfig, Chapter, Zone, Assets, Level };

// The key's kind by its last segments, with any prefix before them.
Kind kindOf(std::string_view key) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The <= lets a key ending in a slash yield an empty last segment. After the last segment
    // start is size() + 1, which ends the loop.
    while (start <= key.size()) {
        std::size_t end = key.find('/', start);
        if (end == std::string_view::npos)
            end = key.size();
        parts.push_back(key.substr(start, end - start));
        start = end + 1;
    }
    const std::size_t n = parts.size();
    const auto tail = [&](std::string_view a, std::string_view b) {
        return n >= 2 && parts[n - 2] == a && parts[n - 1] == b;
    };
    if (tail("story", "config"))
        return Kind::StoryConfig;
    if (tail("track", "assets"))
        return Kind::Assets;
    // The last segment is the document's own id and may be anything here: "x/story/chapter/intro"
    // is a chapter, and "x/level/42" below is a level.
    if (n >= 3 && parts[n - 3] == "story" && parts[n - 2] == "chapter")
        return Kind::Chapter;
    if (n >= 3 && parts[n - 3] == "track" && parts[n - 2] == "zone")
        return Kind::Zone;
    if (n >= 2 && parts[n - 2] == "level")
        return Kind::Level;
    return Kind::None;
}

// The text is for a reader of find()'s result; the parameters name the problem in a form a program
// can test, and they alone reach the error check() throws.
Problem problem(std::string text, Json params) {
    return {std::move(text), std::move(params)};
}

// Chapter and zone ids become content keys.
bool validId(const Json& id) {
    if (!id.is_string() || id.get_ref<const std::string&>().empty())
        return false;
    const std::string& text = id.get_ref<const std::string&>();
    // A slash in an id would add a segment to the key. The ranges are spelled out because isalnum
    // depends on the locale and is undefined for negative char values.
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The member's value when it is present and not null.
const Json* member(const Json& object, const char* key) {
    // Treats null like a missing member, so an optional field set to null passes. The pointer
    // leads into the document and lives no longer than it does.
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// True for a number without a fraction from 0 to max, however it is stored: 5 and 5.0 pass, -1,
// 2.5 and "5" do not. Unsigned values are tested first because is_number_integer() is true for
// them too, and reading a very large one as signed would turn it negative.
bool whole(const Json& value, std::uint64_t max = std::numeric_limits<std::uint32_t>::max()) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= max;
    if (value.is_number_integer())
        return value.get<std::int64_t>() >= 0 && static_cast<std::uint64_t>(value.get<std::int64_t>()) <= max;
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range is tested before the cast, since casting a double that does not fit is
        // undefined. For 2.5 the cast gives 2, which differs, so it fails.
        return d >= 0 && d <= static_cast<double>(max) && d == static_cast<double>(static_cast<std::uint64_t>(d));
    }
    return false;
}

// Zones are read before chapters because each chapter must name one of them. An empty zone list
// passes the first half, but the chapter list may not be empty.
std::optional<Problem> storyConfig(const Json& config) {
    if (!config.is_object())
        return problem("the story configuration is no object", {{"problem", "notAnObject"}});
    const Json* zones = member(config, "zones");
    const Json* zoneList = zones && zones->is_object() ? member(*zones, "zones") : nullptr;
    if (!zoneList || !zoneList->is_array())
        return problem("no list of zones", {{"problem", "noZones"}});
    std::set<std::string> zoneIds;
    std::set<std::string> zoneNames;
    for (const Json& zone : *zoneList) {
        // member() runs before zone["id"], as reading a missing key of a const object with [] is
        // undefined.
        if (!zone.is_object() || !member(zone, "id") || !validId(zone["id"]))
            return problem("a zone without a valid id", {{"problem", "invalidZone"}});
        const std::string id = zone["id"].get<std::string>();
        // insert() reports false in second when the id was already there, so one call both tests
        // and records it.
        if (!zoneIds.insert(id).second)
            return problem("zone " + id + " is listed twice", {{"problem", "duplicateZone"}, {"zone", id}});
        if (const Json* height = member(zone, "height"); height && !whole(*height))
            return problem("zone " + id + " has no whole height", {{"problem", "invalidZone"}, {"zone", id}});
        // Names are gathered only for the chapters' lookup below: they may repeat, and one that is
        // not a text is passed over.
        if (const Json* name = member(zone, "name"); name && name->is_string())
            zoneNames.insert(name->get<std::string>());
    }
    const Json* story = member(config, "story");
    const Json* chapters = story && story->is_object() ? member(*story, "chapters") : nullptr;
    if (!chapters || !chapters->is_array() || chapters->empty())
        return problem("no list of chapters", {{"problem", "noChapters"}});
    std::set<std::string> chapterIds;
    for (const Json& chapter : *chapters) {
        if (!chapter.is_object() || !member(chapter, "id") || !validId(chapter["id"]))
            return problem("a chapter without a valid id", {{"problem", "invalidChapter"}});
        const std::string id = chapter["id"].get<std::string>();
        if (!chapterIds.insert(id).second)
            return problem("chapter " + id + " is listed twice", {{"problem", "duplicateChapter"}, {"chapter", id}});
        const Json* zone = member(chapter, "zone");
        const std::string name = zone && zone->is_string() ? zone->get<std::string>() : std::string();
        // A chapter may refer to its zone by id or by name. A missing or non-text zone is looked
        // up as an empty text.
        if (!zoneIds.count(name) && !zoneNames.count(name))
            return problem("chapter " + id + " names no zone of the list",
                           {{"problem", "unknownZone"}, {"chapter", id}, {"zone", name}});
    }
    return std::nullopt;
}

// Every field of a chapter is optional, the paragraph list too, but a field that is present must
// have the right type.
std::optional<Problem> chapter(const Json& document) {
    if (!document.is_object())
        return problem("the chapter is no object", {{"problem", "notAnObject"}});
    if (const Json* published = member(document, "published"); published && !whole(*published))
        return problem("\"published\" is no whole number", {{"problem", "invalidPublished"}});
    const Json* paragraphs = member(document, "paragraphs");
    if (!paragraphs)
        return std::nullopt;
    if (!paragraphs->is_array())
        return problem("\"paragraphs\" is no list", {{"problem", "invalidParagraphs"}});
    std::set<std::string> ids;
    for (const Json& paragraph : *paragraphs) {
        const Json* id = paragraph.is_object() ? member(paragraph, "id") : nullptr;
        // Unlike chapter and zone ids, a paragraph id may be a number and may hold other
        // characters.
        if (!id || !(id->is_string() || id->is_number()) ||
            (id->is_string() && id->get_ref<const std::string&>().empty()))
            return problem("a paragraph without an id", {{"problem", "invalidParagraph"}});
        // Numbers are compared by their JSON text, so the ids 7 and "7" count as the same
        // paragraph and are reported as listed twice.
        const std::string name = id->is_string() ? id->get<std::string>() : id->dump();
        if (!ids.insert(name).second)
            return problem("paragraph " + name + " is listed twice",
                           {{"problem", "duplicateParagraph"}, {"paragraph", name}});
        if (const Json* tasks = member(paragraph, "tasks"); tasks && !whole(*tasks))
            return problem("paragraph " + name + " has no whole tasks",
                           {{"problem", "invalidParagraph"}, {"paragraph", name}});
        const Json* steps = member(paragraph, "steps");
        if (steps && (!steps->is_array() ||
                      !std::all_of(steps->begin(), steps->end(), [](const Json& s) { return s.is_object(); })))
            return problem("paragraph " + name + " has steps that are no list of objects",
                           {{"problem", "invalidSteps"}, {"paragraph", name}});
        // Links are tested for being texts only. They are not looked up in ids, which at this
        // point holds just the paragraphs read so far.
        const Json* next = member(paragraph, "next");
        if (next && (!next->is_array() ||
                     !std::all_of(next->begin(), next->end(), [](const Json& n) { return n.is_string(); })))
            return problem("paragraph " + name + " links to no list of paragraph ids",
                           {{"problem", "invalidNext"}, {"paragraph", name}});
    }
    return std::nullopt;
}

// As with chapters, absent fields pass. The list of entities need not exist, but each entry in it
// must be an object.
std::optional<Problem> zone(const Json& document) {
    if (!document.is_object())
        return problem("the zone is no object", {{"problem", "notAnObject"}});
    for (const char* key : {"height", "color"})
        if (const Json* value = member(document, key); value && !whole(*value))
            return problem(std::string("\"") + key + "\" is no whole number",
                           {{"problem", "invalidZone"}, {"field", key}});
    const Json* entities = member(document, "entities");
    if (!entities)
        return std::nullopt;
    if (!entities->is_array())
        return problem("\"entities\" is no list", {{"problem", "invalidEntities"}});
    std::set<std::string> ids;
    for (const Json& entity : *entities) {
        if (!entity.is_object())
            return problem("an entity is no object", {{"problem", "invalidEntity"}});
        const Json* id = member(entity, "i");
        if (id && !id->is_string())
            return problem("an entity's id is no text", {{"problem", "invalidEntity"}});
        // Entities without an id, or with an empty one, may occur any number of times. The
        // emptiness test comes before the insert, so empty ids never enter the set.
        if (id && !id->get_ref<const std::string&>().empty() && !ids.insert(id->get<std::string>()).second)
            return problem("entity " + id->get<std::string>() + " is listed twice",
                           {{"problem", "duplicateEntity"}, {"entity", *id}});
    }
    return std::nullopt;
}

// Takes a table from file name to metrics. The metrics may be missing, negative or fractional,
// since they need only be numbers and not whole ones.
std::optional<Problem> assets(const Json& table) {
    if (!table.is_object())
        return problem("the asset table is no object", {{"problem", "notAnObject"}});
    for (const auto& [file, metrics] : table.items()) {
        if (!metrics.is_object())
            return problem("the metrics of " + file + " are no object", {{"problem", "invalidAsset"}, {"file", file}});
        for (const char* key : {"w", "h", "s", "tX", "tY"})
            if (const Json* value = member(metrics, key); value && !value->is_number())
                return problem("the metrics of " + file + " give no number for " + key,
                               {{"problem", "invalidAsset"}, {"file", file}, {"field", key}});
    }
    return std::nullopt;
}

std::optional<Problem> level(const Json& document) {
    if (!document.is_object())
        return problem("the level is no object", {{"problem", "notAnObject"}});
    if (const Json* objectives = member(document, "objectives")) {
        if (!objectives->is_array())
            return problem("\"objectives\" is no list", {{"problem", "invalidObjectives"}});
        // The list comes from the game's own level builder, so a kind added there is accepted here
        // without a change.
        const auto& kinds = match3::CLevelBuilder::objectiveTypes();
        for (const Json& objective : *objectives) {
            const Json* type = objective.is_object() ? member(objective, "type") : nullptr;
            // An objective that is no object, or has no text as its type, gets an empty kind and
            // goes through the same lookup.
            const std::string kind = type && type->is_string() ? type->get<std::string>() : std::string();
            // "gemDyna" is accepted in addition to the builder's list.
            if (kind != "gemDyna" && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                return problem("an objective of no known kind", {{"problem", "unknownObjective"}, {"type", kind}});
        }
    }
    const Json* size = member(document, "size");
    const std::uint64_t side = match3::CLevelBuilder::MAX_BOARD_SIDE;
    // The order matters: only after the array is known to have two entries may they be indexed.
    // whole() admits 0, so that is excluded separately.
    if (!size || !size->is_array() || size->size() != 2 || !whole((*size)[0], side) || !whole((*size)[1], side) ||
        (*size)[0] == 0 || (*size)[1] == 0)
        return problem("\"size\" is no [width, height] of 1 to " + std::to_string(side),
                       {{"problem", "invalidSize"}, {"limit", side}});
    // Both factors are at most MAX_BOARD_SIDE by now. A size of [8, 9] asks for exactly 72 cells,
    // and 8.0 counts as 8.
    const std::uint64_t cellCount = (*size)[0].get<std::uint64_t>() * (*size)[1].get<std::uint64_t>();
    const Json* cells = member(document, "cells");
    if (!cells || !cells->is_array() || cells->size() != cellCount)
        return problem("\"cells\" is no list of " + std::to_string(cellCount) + " cells",
                       {{"problem", "invalidCells"}, {"cells", cellCount}});
    // Only the type of a cell is tested; what its text or object says is not looked at here.
    for (const Json& cell : *cells)
        if (!cell.is_null() && !cell.is_string() && !cell.is_object())
            return problem("a cell is neither null, a text nor an object", {{"problem", "invalidCells"}});
    for (const char* key : {"teleporters", "walls", "hidden"})
        if (const Json* list = member(document, key); list && !list->is_array())
            return problem(std::string("\"") + key + "\" is no list", {{"problem", "invalidList"}, {"field", key}});
    return std::nullopt;
}

} // namespace

// Returns the first problem instead of throwing, for callers that want the text.
std::optional<Problem> ContentCheck::find(std::string_view key, const Json& document) {
    if (EpisodesCheck::applies(key)) {
        std::optional<EpisodesCheck::Problem> found = EpisodesCheck::find(document);
        // EpisodesCheck has a Problem type of its own, so its two fields are copied into this one.
        return found ? std::optional<Problem>(Problem{found->text, found->params}) : std::nullopt;
    }
    switch (kindOf(key)) {
    case Kind::StoryConfig:
        return storyConfig(document);
    case Kind::Chapter:
        return chapter(document);
    case Kind::Zone:
        return zone(document);
    case Kind::Assets:
        return assets(document);
    case Kind::Level:
        return level(document);
    case Kind::None:
        break;
    }
    return std::nullopt;
}

void ContentCheck::check(std::string_view key, const Json& document) {
    // Left wholly to EpisodesCheck, so the "key" parameter below is not added for episodes.
    if (EpisodesCheck::applies(key)) {
        EpisodesCheck::check(document);
        return;
    }
    if (std::optional<Problem> found = find(key, document)) {
        // The key goes in beside the problem's own parameters: a bad board in "x/level/5" gives
        // key "x/level/5", problem "invalidSize" and the limit.
        Json params = {{"key", std::string(key)}};
        for (auto& [name, value] : found->params.items())
            params[name] = value;
        throw ApiError("request.invalidData", params);
    }
}

} // namespace devserver
