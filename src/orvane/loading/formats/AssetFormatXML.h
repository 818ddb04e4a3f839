// XML files ("xml", "fnt"): the parsed document; a document that does not parse throws.
#pragma once

#include "orvane/loading/formats/AssetFormatText.h"

namespace orvane {

class AssetFormatXML : public AssetFormatText {
protected:
    Asset fromText(std::string text) const override;
};

} // namespace orvane
