// A bitmap font of blocky glyphs drawn from 5 × 7 cell patterns: digits, A to Z and the space,
// white (so that a tint colours them) with a dark rim, on one page with its font description.
#pragma once

#include "runtime/display/BitmapData.h"

#include <string>

namespace assetgen {

class BlockFont {
public:
    struct Result {
        rt::BitmapData page;
        std::string xml;
    };

    BlockFont() = delete;

    // cell: pixels per pattern cell; the glyphs are 5 × cell wide and 7 × cell high, plus the rim.
    static Result build(const std::string& face, const std::string& pageFile, int cell = 4);
    // The pattern of a character ('#' filled, '.' empty), seven rows of five; null for others.
    static const char* pattern(char c);
};

} // namespace assetgen
