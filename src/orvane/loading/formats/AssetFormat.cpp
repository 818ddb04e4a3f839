/*
 * Builds a plain loader item for an address and turns its finished bytes into the asset without
 * decoding them.
 */
#include "orvane/loading/formats/AssetFormat.h"

namespace orvane {

std::shared_ptr<LoaderItem> AssetFormat::create(const std::string& url, LoaderItem::Settings settings) const {
    return std::make_shared<LoaderItem>(url, std::move(settings));
}

Asset AssetFormat::process(LoaderItem& loader) const {
    return Asset::ofBytes(std::move(loader.content()));
}

} // namespace orvane
