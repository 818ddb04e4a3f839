// How a kind of file is fetched and what content it gives; this default format gives the bytes.
// A folder picks the format by the file's lower-case extension, "default" for any other.
#pragma once

#include "orvane/loading/Asset.h"
#include "orvane/loading/LoaderItem.h"

#include <memory>
#include <string>

namespace orvane {

class AssetFormat {
public:
    virtual ~AssetFormat() = default;

    // The loader item for the address; it may throw, and the load then fails.
    virtual std::shared_ptr<LoaderItem> create(const std::string& url, LoaderItem::Settings settings) const;
    // The content of a completed item: no content (none) or a throw when it cannot be built.
    // The item's bytes may be moved out.
    virtual Asset process(LoaderItem& loader) const;
    // False for a kind of file that is never loaded at all.
    virtual bool loadable() const { return true; }
};

} // namespace orvane
