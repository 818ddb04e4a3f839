// JSON files: the parsed value; a file that does not parse, or holds only null, gives no content.
#pragma once

#include "orvane/loading/formats/AssetFormatText.h"

namespace orvane {

class AssetFormatJSON : public AssetFormatText {
protected:
    Asset fromText(std::string text) const override;
};

} // namespace orvane
