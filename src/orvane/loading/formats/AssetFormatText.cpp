/*
 * Moves the item's bytes into fromText, the step that derived formats override to parse them.
 */
#include "orvane/loading/formats/AssetFormatText.h"

namespace orvane {

Asset AssetFormatText::process(LoaderItem& loader) const {
    return fromText(std::move(loader.content()));
}

Asset AssetFormatText::fromText(std::string text) const {
    return Asset::ofText(std::move(text));
}

} // namespace orvane
