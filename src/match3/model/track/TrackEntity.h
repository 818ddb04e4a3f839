// One entity of a zone: a picture or a skeletal animation with its groups, its current state and
// the initial state that its zone stores and that a replay of the story starts from.
#pragma once

#include "orvane/utils/Value.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class TrackZone;

class TrackEntity {
public:
    // The stored attributes of a state, in the order they are written.
    static constexpr std::array<std::string_view, 11> ATTRIBUTES{"file", "v", "x",  "y",  "z", "l",
                                                                 "f",    "a", "am", "pi", "po"};

    // What an entity made from a zone document or cloned starts with, under its stored state; a
    // zone document leaves these values out.
    static const orvane::Value& defaults();

    TrackEntity() = default;
    TrackEntity(const TrackEntity&) = delete;
    TrackEntity& operator=(const TrackEntity&) = delete;

    // Set by the zone that holds the entity.
    TrackZone* zone = nullptr;
    std::string id;
    // None when the entity belongs to no group.
    std::optional<std::vector<std::string>> groups;
    orvane::Value state = orvane::Value::object();

    // Whether the path's last component, with "\" or "/" between components, is exactly
    // "skeleton"; a path without any separator is no skeleton.
    static bool isSkeletalFile(std::string_view path);
    // The stored form of a state: only the attributes, in their order, "x" and "y" rounded to
    // whole pixels and the mode "repeat" left out.
    static orvane::Value getStateJSON(const orvane::Value& state);
    // A state that moves the entity: one with "x" or "y".
    static bool isMovementState(const orvane::Value& state);

    // The id up to its first "#": every entity made from one file shares it.
    std::string groupFile() const;
    const orvane::Value& stateInitial() const { return _stateInitial; }

    // The initial state becomes a copy of the current one.
    void backup();
    // Only "x", "y" and "z" of the current state go into the initial state.
    void backupPosition();
    // Merges the initial state back; keys it lacks keep their current values.
    void restore();
    // Each key of the given state replaces the current value, empty values included.
    void update(const orvane::Value& changes);

    std::string file() const;
    bool isSkeletal() const { return isSkeletalFile(file()); }
    bool isImage() const { return !isSkeletal(); }
    bool inGroup(std::string_view group) const;
    // Drops the empty entries from the list itself; the groups become the rest, trimmed. None or
    // an empty list leave the entity in no group.
    void setGroups(std::vector<std::string>* list);

    // {"i", "s" (of the initial state, without the values equal to the defaults and without
    // nulls), "g" (one group as text, several as an array)}
    orvane::Value toJSON() const;

protected:
    orvane::Value _stateInitial = orvane::Value::object();
};

} // namespace match3
