#include "devserver/JsonInput.h"

#include "devserver/ApiError.h"

#include <string>

namespace devserver {

namespace {

struct TooDeep {};

} // namespace

nlohmann::ordered_json JsonInput::parse(std::string_view text, std::string_view field) {
    using Json = nlohmann::ordered_json;
    const Json::parser_callback_t limit = [](int depth, Json::parse_event_t, Json&) {
        if (depth > static_cast<int>(maxDepth))
            throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit);
    } catch (const Json::exception&) {
    } catch (const TooDeep&) {
    }
    throw ApiError("request.invalidData", {{"field", std::string(field)}});
}

bool JsonInput::hasEmptyKey(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        for (const auto& [key, v] : value.items())
            if (key.empty() || hasEmptyKey(v))
                return true;
    } else if (value.is_array()) {
        for (const auto& v : value)
            if (hasEmptyKey(v))
                return true;
    }
    return false;
}

} // namespace devserver
