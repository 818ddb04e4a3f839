// Bitmap and distance-field fonts baked from the system's fonts (DejaVu, Noto): each character
// rasterised by FreeType (its coverage, or its signed distance field from FreeType's SDF
// renderer), packed on one page, white with the value in alpha, with the font's description.
#pragma once

#include "runtime/display/BitmapData.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

class FontBaker {
public:
    struct Options {
        std::string face;     // the face name the description gives
        std::string pageFile; // the page's file name the description gives
        int pixelSize = 32;   // pixels per em
        std::u32string characters;
        bool distanceField = false;
        int spread = 8; // distance fields: pixels of distance either side of the edge
    };
    struct Result {
        rt::BitmapData page;
        std::string xml;
    };

    FontBaker() = delete;

    // Throws std::runtime_error for a file without the face, or a character it cannot draw.
    static Result bake(const std::filesystem::path& fontFile, unsigned faceIndex, const Options& options);
    // The same from the system font fontconfig chooses for the family and weight.
    static Result bakeSystem(const std::string& family, bool bold, const Options& options);

    // The fonts of the asset pack by path ("SD/fonts/NAME.xml" and its page "SD/fonts/NAME.png").
    static std::map<std::string, std::vector<std::uint8_t>> packFonts();
    // Printable ASCII with the letters and marks of French text.
    static const std::u32string& gameCharacters();
};

} // namespace assetgen
