#include "runtime/text/FontChoice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace rt {

namespace {

// One family's files, relative to the font root: regular, bold, italic, bold italic.
struct Family {
    std::string_view name;
    std::array<std::string_view, 4> files;
    unsigned index = 0;
};

// fonts-noto-core, fonts-dejavu-core and fonts-dejavu-extra (the slanted DejaVu faces),
// fonts-noto-cjk.
constexpr std::array<Family, 4> kFamilies{{
    {"Noto Sans",
     {"truetype/noto/NotoSans-Regular.ttf", "truetype/noto/NotoSans-Bold.ttf", "truetype/noto/NotoSans-Italic.ttf",
      "truetype/noto/NotoSans-BoldItalic.ttf"}},
    {"DejaVu Sans",
     {"truetype/dejavu/DejaVuSans.ttf", "truetype/dejavu/DejaVuSans-Bold.ttf", "truetype/dejavu/DejaVuSans-Oblique.ttf",
      "truetype/dejavu/DejaVuSans-BoldOblique.ttf"}},
    {"DejaVu Serif",
     {"truetype/dejavu/DejaVuSerif.ttf", "truetype/dejavu/DejaVuSerif-Bold.ttf",
      "truetype/dejavu/DejaVuSerif-Italic.ttf", "truetype/dejavu/DejaVuSerif-BoldItalic.ttf"}},
    // The collections hold the CJK languages in the order JP, KR, SC, TC, HK; no slanted faces.
    {"Noto Sans CJK SC",
     {"opentype/noto/NotoSansCJK-Regular.ttc", "opentype/noto/NotoSansCJK-Bold.ttc",
      "opentype/noto/NotoSansCJK-Regular.ttc", "opentype/noto/NotoSansCJK-Bold.ttc"},
     2},
}};

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const Family& familyOf(std::string_view name) {
    for (const Family& f : kFamilies)
        if (sameName(f.name, name))
            return f;
    return kFamilies.front();
}

FontChoice::File at(std::string_view relative, unsigned index = 0) {
    return {std::filesystem::path(FontChoice::kFontRoot) / relative, index};
}

} // namespace

std::string_view FontChoice::family(std::string_view name) {
    return familyOf(name).name;
}

FontChoice::File FontChoice::file(std::string_view name, bool bold, bool italic) {
    const Family& f = familyOf(name);
    return at(f.files[(bold ? 1 : 0) + (italic ? 2 : 0)], f.index);
}

const std::vector<FontChoice::File>& FontChoice::fallbacks(bool bold) {
    // Latin, Greek and Cyrillic first, then DejaVu's wide set of symbols, the CJK ideographs and
    // kana, and Noto's symbol and mathematics faces.
    static const std::vector<File> regular{
        at("truetype/noto/NotoSans-Regular.ttf"),         at("truetype/dejavu/DejaVuSans.ttf"),
        at("opentype/noto/NotoSansCJK-Regular.ttc"),      at("truetype/noto/NotoSansSymbols-Regular.ttf"),
        at("truetype/noto/NotoSansSymbols2-Regular.ttf"), at("truetype/noto/NotoSansMath-Regular.ttf"),
    };
    static const std::vector<File> heavy{
        at("truetype/noto/NotoSans-Bold.ttf"),
        at("truetype/dejavu/DejaVuSans-Bold.ttf"),
        at("opentype/noto/NotoSansCJK-Bold.ttc"),
        at("truetype/noto/NotoSansSymbols-Bold.ttf"),
        at("truetype/noto/NotoSansSymbols2-Regular.ttf"),
        at("truetype/noto/NotoSansMath-Regular.ttf"),
    };
    return bold ? heavy : regular;
}

} // namespace rt
