// Test helper: a machine that also holds another font registered as "Arial", as machines with
// other font packages do. A copy of DejaVu Serif renamed "Arial" lies in a font folder of its own,
// and a fontconfig configuration (the system's, plus that folder, with "sans-serif" and "Roboto"
// sent to it as well) is written for FONTCONFIG_FILE. It must be set before fontconfig starts,
// so the programs that draw with it run in a process of their own.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

class HostileFonts {
public:
    static constexpr const char* kFamily = "Arial";
    // The font the renamed copy is made from.
    static constexpr const char* kSource = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

    // Writes the font and the configuration into the folder.
    explicit HostileFonts(const std::filesystem::path& folder);

    const std::filesystem::path& config() const { return config_; }
    const std::filesystem::path& font() const { return font_; }

    // The font file with its naming table replaced by one that names the family (and the full and
    // PostScript names) `family`, style "Regular". Throws std::runtime_error for a file that is no
    // TrueType or OpenType font.
    static std::string renamed(const std::string& bytes, const std::string& family);

private:
    std::filesystem::path config_;
    std::filesystem::path font_;
};

} // namespace testing_support
