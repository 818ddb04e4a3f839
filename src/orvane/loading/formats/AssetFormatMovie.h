// Compiled movie files ("swf"): listed so that they are recognised, and never loaded, since a
// downloaded file must never run as code. Loading one is refused as invalid data.
#pragma once

#include "orvane/loading/formats/AssetFormat.h"

namespace orvane {

class AssetFormatMovie : public AssetFormat {
public:
    std::shared_ptr<LoaderItem> create(const std::string& url, LoaderItem::Settings settings) const override;
    Asset process(LoaderItem& loader) const override;
    bool loadable() const override { return false; }
};

} // namespace orvane
