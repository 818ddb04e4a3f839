#include "orvane/loading/formats/AssetFormatJSON.h"

#include "orvane/utils/JSONUtils.h"

namespace orvane {

Asset AssetFormatJSON::fromText(std::string text) const {
    Value value = JSONUtils::parse(text); // throws on broken or too deep text
    if (value.is_null())
        return {};
    return Asset::ofValue(std::move(value));
}

} // namespace orvane
