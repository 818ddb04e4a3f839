/*
 * Checks which font file a name and its bold and italic flags lead to, first by asking FontChoice
 * directly and then through the faces that FontLibrary loads. The expected paths are absolute, so
 * the second test needs these fonts installed at those places.
 */
#include "runtime/text/FontChoice.h"
#include "runtime/text/FontFace.h"
#include "runtime/text/FontLibrary.h"
#include "runtime/text/SystemFont.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kNoto = "/usr/share/fonts/truetype/noto/";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

} // namespace

// Every name the game and the editor give a text is drawn with one of the project's files, the
// machine's own substitutes aside.
TEST(FontChoice, EveryNameResolvesToOneOfTheProjectsFiles) {
    struct Case {
        const char* name;
        bool bold;
        bool italic;
        std::string file;
        unsigned index;
    };
    // A name that is not recognised falls back to Noto Sans, and so does "Noto Sans CJK" without a
    // region. The flags alone pick the weight: "Arial Black" without bold gives the regular file.
    // The index selects a face inside a .ttc collection, 2 for SC, and is 0 for the single-face
    // files.
    const Case cases[] = {
        {"Arial", false, false, kNoto + "NotoSans-Regular.ttf", 0},
        {"arial", true, false, kNoto + "NotoSans-Bold.ttf", 0},
        {"Arial Black", false, false, kNoto + "NotoSans-Regular.ttf", 0},
        {"Roboto", false, true, kNoto + "NotoSans-Italic.ttf", 0},
        {"sans-serif", true, true, kNoto + "NotoSans-BoldItalic.ttf", 0},
        {"Noto Sans CJK", false, false, kNoto + "NotoSans-Regular.ttf", 0},
        {"a bitmap font not loaded", false, false, kNoto + "NotoSans-Regular.ttf", 0},
        {"DejaVu Sans", true, false, kDejaVu + "DejaVuSans-Bold.ttf", 0},
        {"DejaVu Sans", false, true, kDejaVu + "DejaVuSans-Oblique.ttf", 0},
        {"DejaVu Serif", false, false, kDejaVu + "DejaVuSerif.ttf", 0},
        {"Noto Sans CJK SC", true, false, "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
    };
    for (const Case& c : cases) {
        const auto file = rt::FontChoice::file(c.name, c.bold, c.italic);
        EXPECT_EQ(file.path, c.file) << c.name;
        EXPECT_EQ(file.index, c.index) << c.name;
    }
}

TEST(FontChoice, TheLibraryDrawsWithTheChosenFileAndFindsMissingGlyphsInTheProjectsFallbacks) {
    auto font = rt::FontLibrary::shared().systemFont("Roboto", true);
    // The cast is unchecked, so it relies on systemFont returning a SystemFont for this name.
    const auto& system = static_cast<const rt::SystemFont&>(*font);
    EXPECT_EQ(system.face().file(), kNoto + "NotoSans-Bold.ttf");
    // Neither Latin face has the ideographs: the CJK collection's first face does.
    ASSERT_FALSE(system.face().hasCharacter(U'\u4F60'));
    const auto fallback = rt::FontLibrary::shared().fallbackFace("Roboto", true, U'\u4F60');
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->file(), "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
    // The fallback takes face 0 of the same collection in which the SC name takes face 2.
    EXPECT_EQ(fallback->index(), 0u);
}
