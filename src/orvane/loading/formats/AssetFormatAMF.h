// AMF3 files: the first value of the stream as plain values (no class is ever made from it).
#pragma once

#include "orvane/loading/formats/AssetFormat.h"

namespace orvane {

class AssetFormatAMF : public AssetFormat {
public:
    Asset process(LoaderItem& loader) const override;
};

} // namespace orvane
