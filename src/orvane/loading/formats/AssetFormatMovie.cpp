/*
 * Blocks movie files at both steps: creating a loader item throws, and processing one gives no
 * content.
 */
#include "orvane/loading/formats/AssetFormatMovie.h"

#include <stdexcept>

namespace orvane {

std::shared_ptr<LoaderItem> AssetFormatMovie::create(const std::string& url, LoaderItem::Settings) const {
    throw std::runtime_error("movie files are never loaded: " + url);
}

Asset AssetFormatMovie::process(LoaderItem&) const {
    return {};
}

} // namespace orvane
