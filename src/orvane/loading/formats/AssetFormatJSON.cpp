#include "orvane/loading/formats/AssetFormatJSON.h"

namespace orvane {

Asset AssetFormatJSON::fromText(std::string text) const {
    Value value = Value::parse(text); // throws on broken text
    if (value.is_null())
        return {};
    return Asset::ofValue(std::move(value));
}

} // namespace orvane
