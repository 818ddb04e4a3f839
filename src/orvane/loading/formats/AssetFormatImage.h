// PNG and JPEG files: the decoded bitmap (RGBA); a file that is not such an image, or one above the
// decoder's pixel limit, throws.
#pragma once

#include "orvane/loading/formats/AssetFormat.h"

namespace orvane {

class AssetFormatImage : public AssetFormat {
public:
    Asset process(LoaderItem& loader) const override;
};

} // namespace orvane
