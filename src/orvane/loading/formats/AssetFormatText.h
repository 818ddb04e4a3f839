// Files read as text ("atlas", "html", "txt"); the base of the formats that parse their text.
#pragma once

#include "orvane/loading/formats/AssetFormat.h"

namespace orvane {

class AssetFormatText : public AssetFormat {
public:
    Asset process(LoaderItem& loader) const override;

protected:
    // The content made from the file's text.
    virtual Asset fromText(std::string text) const;
};

} // namespace orvane
