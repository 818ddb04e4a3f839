/*
 * Manages a track entity's state, an object of attributes, next to an initial copy of it. Story
 * changes go through update into the current state, backup and backupPosition carry it over into
 * the initial copy, and restore applies that copy again. Saving uses the initial copy, so a change
 * to the current state reaches the file only after a backup.
 */
#include "match3/model/track/TrackEntity.h"

#include "match3/model/story/StoryJSON.h"

#include <algorithm>
#include <cmath>

namespace match3 {

using orvane::Value;

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string trimmed(const std::string& text) {
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

// Halves go towards positive infinity.
Value rounded(const Value& value) {
    if (!value.is_number_float())
        return value;
    // 2.5 becomes 3 and -2.5 becomes -2.
    return StoryJSON::write(std::floor(value.get<double>() + 0.5));
}

} // namespace

bool TrackEntity::isSkeletalFile(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    // The last path part must be exactly "skeleton" and have a separator before it:
    // "hero/skeleton" matches, "skeleton" and "hero/skeleton.png" do not.
    return separator != std::string_view::npos && path.substr(separator + 1) == "skeleton";
}

Value TrackEntity::getStateJSON(const Value& state) {
    Value out = Value::object();
    if (!state.is_object())
        return out;
    // Copies the listed attributes and no others, so further keys in the state are not saved.
    for (const std::string_view key : ATTRIBUTES) {
        const auto found = state.find(key);
        if (found == state.end())
            continue;
        if (key == "x" || key == "y")
            out[std::string(key)] = rounded(*found);
        else if (key != "am" || *found != "repeat")
            out[std::string(key)] = *found;
    }
    return out;
}

bool TrackEntity::isMovementState(const Value& state) {
    return state.is_object() && (state.contains("x") || state.contains("y"));
}

std::string TrackEntity::groupFile() const {
    // The id's part before the first "#" is the file: "trees#4" gives "trees", and an id without
    // "#" belongs to none.
    const std::size_t hash = id.find('#');
    return hash == std::string::npos ? std::string() : id.substr(0, hash);
}

void TrackEntity::backup() {
    _stateInitial = state.is_object() ? state : Value::object();
}

void TrackEntity::backupPosition() {
    if (!_stateInitial.is_object())
        _stateInitial = Value::object();
    // Takes over the position alone. A coordinate missing from the current state is erased from
    // the copy as well, so no old value stays behind; other attributes keep their earlier backup.
    for (const char* key : {"x", "y", "z"}) {
        const auto found = state.is_object() ? state.find(key) : state.end();
        if (state.is_object() && found != state.end())
            _stateInitial[key] = *found;
        else
            _stateInitial.erase(key);
    }
}

void TrackEntity::restore() {
    // Merges the copy into the state, so an attribute the copy lacks keeps its current value.
    update(_stateInitial);
}

void TrackEntity::update(const Value& changes) {
    if (!changes.is_object())
        return;
    if (!state.is_object())
        state = Value::object();
    // Values are copied as they are, null included; nothing is dropped here.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        state[it.key()] = it.value();
}

std::string TrackEntity::file() const {
    if (!state.is_object())
        return {};
    const auto found = state.find("file");
    return found != state.end() && found->is_string() ? found->get<std::string>() : std::string();
}

bool TrackEntity::inGroup(std::string_view group) const {
    return groups && std::find(groups->begin(), groups->end(), group) != groups->end();
}

void TrackEntity::setGroups(std::vector<std::string>* list) {
    if (!list || list->empty()) {
        groups.reset();
        return;
    }
    // This changes the caller's list, which loses its empty entries; the trimming below works on a
    // copy.
    std::erase_if(*list, [](const std::string& entry) { return entry.empty(); });
    std::vector<std::string> kept;
    kept.reserve(list->size());
    for (const std::string& entry : *list)
        kept.push_back(trimmed(entry));
    // No groups are stored as an unset optional, not as an empty list.
    if (kept.empty())
        groups.reset();
    else
        groups = std::move(kept);
}

const Value& TrackEntity::defaults() {
    static const Value values{{"x", 0}, {"y", 0}, {"z", 0}, {"l", 0}, {"v", "y"}, {"f", "n"}, {"a", "none"}};
    return values;
}

Value TrackEntity::toJSON() const {
    Value state = getStateJSON(_stateInitial);
    // A reader takes a missing key as its default, and an empty choice (null) is no value: an
    // untouched zone saves as it was stored.
    for (auto it = state.begin(); it != state.end();) {
        const auto fallback = defaults().find(it.key());
        // Compared after getStateJSON has rounded, so an x of 0.3 becomes 0 and is dropped as the
        // default.
        if (it->is_null() || (fallback != defaults().end() && *it == *fallback))
            it = state.erase(it);
        else
            ++it;
    }
    Value out{{"i", id}, {"s", std::move(state)}};
    // A single group is written as plain text, several as an array, and none writes no "g".
    if (groups && groups->size() == 1)
        out["g"] = groups->front();
    else if (groups && groups->size() > 1)
        out["g"] = *groups;
    return out;
}

} // namespace match3
