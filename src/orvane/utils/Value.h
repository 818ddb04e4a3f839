// The one dynamic value for JSON-shaped data: configuration, documents, member data, replies.
#pragma once

#include <nlohmann/json.hpp>

namespace orvane {

using Value = nlohmann::ordered_json;

} // namespace orvane
