// Sound files ("mp3"): decoded by the mixer, which needs an open audio device; it is opened on
// first use. Without audio the bytes are kept and the sound reports itself not available.
#pragma once

#include "orvane/loading/formats/AssetFormat.h"

namespace orvane {

class AssetFormatSound : public AssetFormat {
public:
    // Throws for a file the mixer cannot read while audio is available.
    Asset process(LoaderItem& loader) const override;

    // Opens the audio device once; false when it cannot be opened.
    static bool audioAvailable();
};

} // namespace orvane
