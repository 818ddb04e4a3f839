// Applies a member-data difference to the stored game state. The difference holds, per changed key, the
// new value, "--delete", or a nested difference; a list's difference is an object of indexes with
// "--l": 1. A difference that does not fit the stored state refuses the save with "dataMofidied". The
// cost follows the sizes of the state and the difference, however many members one object has.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class DataPatch {
public:
    // The new state; stored is never changed. The whole state is an object, so is its difference.
    static nlohmann::ordered_json apply(const nlohmann::ordered_json& stored, const nlohmann::ordered_json& patch);
};

} // namespace devserver
