// The font files the game's text is drawn with, chosen by the project among the Debian font
// packages that scripts/setup installs: every family a text names resolves to one of them, whatever
// else the machine holds, so that the game and its screenshots look the same everywhere. A family
// the project has no file of its own for ("Arial", "Roboto", any other name) takes the default
// family's. Glyphs none of these files has are left to fontconfig.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace rt {

class FontChoice {
public:
    struct File {
        std::filesystem::path path;
        // The face within the file (collections hold several).
        unsigned index = 0;
        bool operator==(const File&) const = default;
    };

    // The family every other name stands for.
    static constexpr std::string_view kDefaultFamily = "Noto Sans";
    // Where the font packages put their files.
    static constexpr std::string_view kFontRoot = "/usr/share/fonts";

    FontChoice() = delete;

    // The family the name is drawn with: one of the project's (names compared without case), else
    // the default.
    static std::string_view family(std::string_view name);
    // The file of that family at the weight and slant.
    static File file(std::string_view name, bool bold, bool italic = false);
    // The faces looked at, in order, for a glyph that a font lacks, before fontconfig's list.
    static const std::vector<File>& fallbacks(bool bold);
};

} // namespace rt
