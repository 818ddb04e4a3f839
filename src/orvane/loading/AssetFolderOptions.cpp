/*
 * Builds the table that maps extensions to formats, once, on the first call. Each
 * AssetFolderOptions starts with its own copy of the map, so changing one folder's entries leaves
 * the others alone, while the immutable format objects are shared.
 */
#include "orvane/loading/AssetFolderOptions.h"

#include "orvane/loading/formats/AssetFormat.h"
#include "orvane/loading/formats/AssetFormatAMF.h"
#include "orvane/loading/formats/AssetFormatImage.h"
#include "orvane/loading/formats/AssetFormatJSON.h"
#include "orvane/loading/formats/AssetFormatMovie.h"
#include "orvane/loading/formats/AssetFormatSound.h"
#include "orvane/loading/formats/AssetFormatText.h"
#include "orvane/loading/formats/AssetFormatTexture.h"
#include "orvane/loading/formats/AssetFormatXML.h"

namespace orvane {

const AssetFolderOptions::Formats& AssetFolderOptions::defaultFormats() {
    static const Formats formats = [] {
        // Formats serving several extensions are made once and shared between their entries.
        auto image = std::make_shared<const AssetFormatImage>();
        auto text = std::make_shared<const AssetFormatText>();
        auto xml = std::make_shared<const AssetFormatXML>();
        // Keys are in lower case because formatFor lowers the extension before looking it up;
        // "default" is the exact key it falls back to.
        return Formats{
            {"default", std::make_shared<const AssetFormat>()},
            {"png", image},
            {"jpg", image},
            {"mp3", std::make_shared<const AssetFormatSound>()},
            {"json", std::make_shared<const AssetFormatJSON>()},
            {"xml", xml},
            {"fnt", xml},
            {"atlas", text},
            {"html", text},
            {"txt", text},
            {"amf", std::make_shared<const AssetFormatAMF>()},
            {"atf", std::make_shared<const AssetFormatTexture>()},
            {"swf", std::make_shared<const AssetFormatMovie>()},
        };
    }();
    return formats;
}

} // namespace orvane
