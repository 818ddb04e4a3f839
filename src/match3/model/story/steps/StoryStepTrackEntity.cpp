/*
 * Keeps the step's state an object from construction on, through loading and through edits, so
 * that attributes can be set and erased by key.
 */
#include "match3/model/story/steps/StoryStepTrackEntity.h"

#include <cmath>

namespace match3 {

using orvane::Value;

namespace {

bool isEmptyValue(const Value& value) {
    if (value.is_null())
        return true;
    if (value.is_boolean())
        return !value.get<bool>();
    if (value.is_number()) {
        const double number = value.get<double>();
        return number == 0 || std::isnan(number);
    }
    if (value.is_string())
        return value.get_ref<const std::string&>().empty();
    // Arrays and objects count as values even when they have no elements.
    return false;
}

} // namespace

StoryStepTrackEntity::StoryStepTrackEntity(std::string type) : StoryStepTrack(std::move(type)) {
    // The base leaves the state null, and its setup does not touch it when the record has no "s".
    state = Value::object();
}

void StoryStepTrackEntity::setup(const Value& config) {
    StoryStepTrack::setup(config);
    if (!state.is_object())
        state = Value::object();
}

void StoryStepTrackEntity::update(const Value& changes) {
    if (!state.is_object())
        state = Value::object();
    if (changes.is_object())
        for (auto it = changes.begin(); it != changes.end(); ++it)
            state[it.key()] = it.value();
    // Runs after the copy, so a change to 0 removes the old value: {"x": 5, "v": "y"} updated with
    // {"x": 0} leaves {"v": "y"}.
    for (auto it = state.begin(); it != state.end();) {
        if (isEmptyValue(it.value()))
            it = state.erase(it);
        else
            ++it;
    }
}

} // namespace match3
