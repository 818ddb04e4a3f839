#include "assetgen/AssetPack.h"
#include "assetgen/AtlasBuilder.h"
#include "assetgen/BlockFont.h"
#include "assetgen/Canvas.h"
#include "assetgen/GamePack.h"
#include "assetgen/SoundPack.h"
#include "common/ManualLoop.h"
#include "common/SourceRoot.h"
#include "common/TempDir.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/NullRenderer.h"
#include "runtime/display/SubTexture.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/sound/SdlMixer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// Wraps the shared helper under a short local name; the committed assets and the story content are
// found relative to this folder.
std::filesystem::path sourceRoot() {
    return testsupport::sourceRoot();
}

// Copies the bytes one for one into a string, because the XML, JSON and sound readers used here
// take text while the pack stores byte vectors.
std::string text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// GoogleTest makes a new fixture object for each test, so the pack is built afresh each time and
// no test can see another's changes.
class AssetPackTest : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    std::shared_ptr<rt::NullRenderer> renderer = std::make_shared<rt::NullRenderer>();
    // Keyed by path relative to the pack's folder, such as "SD/board.png". It is const, so lookups
    // go through at(), which throws std::out_of_range for an absent path and fails the test there
    // instead of passing empty bytes on.
    const assetgen::AssetPack::Files files = assetgen::AssetPack::build();

    rt::BitmapData picture(const std::string& path) { return rt::BitmapCodec::decode(files.at(path)); }
    std::shared_ptr<rt::Texture> texture(const rt::BitmapData& bitmap) {
        return rt::Texture::fromBitmapData(bitmap, {}, nullptr, renderer);
    }
};

} // namespace

TEST_F(AssetPackTest, CommittedCopiesAreWhatTheGeneratorMakes) {
    // A change to the drawing code needs the pack written again (assetgen assets tests/fixtures/screenshot).
    for (const char* folder : {"assets", "tests/fixtures/screenshot"})
        EXPECT_EQ(assetgen::AssetPack::differences(files, sourceRoot() / folder), std::vector<std::string>{}) << folder;
}

// Covers both kinds of region: "spark", which is stored trimmed and carries a frame, and
// "gem_blue", which is stored whole and has none.
TEST_F(AssetPackTest, TheAtlasReadsBackWithATightlyTrimmedRegion) {
    const rt::BitmapData image = picture("SD/board.png");
    rt::TextureAtlas atlas(texture(image), text(files.at("SD/board.xml")));
    const auto names = atlas.getNames();
    for (const char* gem : {"gem_blue", "gem_red", "gem_green", "gem_yellow", "gem_purple", "gem_orange", "gem_cyan"})
        EXPECT_NE(std::find(names.begin(), names.end(), gem), names.end()) << gem;
    // Regions lie inside the image and apart from each other.
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The dereference relies on the name having come from the atlas's own list.
        const rt::Rectangle a = *atlas.getRegion(names[i]);
        // right() and bottom() are one past the last pixel, so a region may end exactly at the
        // image's width or height; hence <= and not <.
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.right() <= image.width && a.bottom() <= image.height) << names[i];
        // Starting at i + 1 compares each pair once and keeps a region from being tested against
        // itself, which would overlap.
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_TRUE(a.intersection(*atlas.getRegion(names[j])).isEmpty()) << names[i] << " / " << names[j];
    }
    // The region is what is stored on the page; the frame gives the size before trimming, 48 by
    // 48, placed relative to the region. If 5 clear columns had been cut from the left, the
    // frame's x would be -5, so negative x and y show that trimming took place at the left and
    // top.
    const rt::Rectangle spark = *atlas.getRegion("spark");
    const auto frame = atlas.getFrame("spark");
    // ASSERT stops the test here, because the lines below dereference the optional.
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, 48);
    EXPECT_EQ(frame->height, 48);
    EXPECT_LT(frame->x, 0);
    EXPECT_LT(frame->y, 0);
    EXPECT_LT(spark.width, 48);
    // Trimmed tight: the first and last rows and columns of the region each hold a visible pixel.
    auto alpha = [&](double x, double y) {
        // Pixels are packed with red in the highest byte and alpha in the lowest, so the mask
        // leaves alpha alone.
        return image.pixel(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) & 0xFF;
    };
    // One flag per side, each set once some pixel along that side is not fully clear. A side whose
    // flag stays false would mean a clear row or column was left in the region.
    bool top = false, bottom = false, left = false, right = false;
    // Walks the top and bottom rows together. The last row is bottom() - 1, since bottom() itself
    // belongs to whatever lies below the region.
    for (double x = spark.x; x < spark.right(); ++x) {
        top = top || alpha(x, spark.y) > 0;
        bottom = bottom || alpha(x, spark.bottom() - 1) > 0;
    }
    for (double y = spark.y; y < spark.bottom(); ++y) {
        left = left || alpha(spark.x, y) > 0;
        right = right || alpha(spark.right() - 1, y) > 0;
    }
    EXPECT_TRUE(top && bottom && left && right);
    // An untrimmed picture has no frame at all, rather than one equal to its region.
    EXPECT_FALSE(atlas.getFrame("gem_blue").has_value());
}

// Reads the font page back pixel by pixel against the same patterns it was drawn from, so a shift
// in the glyph layout or in the XML's coordinates shows up as wrong cells.
TEST_F(AssetPackTest, TheFontHasDigitsLettersAndSpaceDrawnFromTheirPatterns) {
    const rt::BitmapData page = picture("SD/fonts/block.png");
    const std::string xml = text(files.at("SD/fonts/block.xml"));
    rt::BitmapFont font(texture(page), xml);
    EXPECT_EQ(font.name(), "block");
    // 10 digits, 26 capitals and the space make 37.
    EXPECT_EQ(font.numChars(), 37);
    ASSERT_NE(font.getChar(' '), nullptr);
    // A space has nothing to draw, so its texture is null, yet it must still move the pen on;
    // callers have to allow for the null texture.
    EXPECT_EQ(font.getChar(' ')->texture(), nullptr);
    EXPECT_GT(font.getChar(' ')->xAdvance(), 0);
    // Lower-case letters are not folded to capitals: looking one up gives null.
    EXPECT_EQ(font.getChar('a'), nullptr);
    // Every glyph's cells are white where its pattern is filled and not where it is empty.
    for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        const rt::BitmapChar* ch = font.getChar(c);
        ASSERT_NE(ch, nullptr) << c;
        // The glyph's place on the page is known only to the sub-texture, hence the cast; the
        // assertion below guards its use.
        const auto* region = dynamic_cast<const rt::SubTexture*>(ch->texture().get());
        ASSERT_NE(region, nullptr) << c;
        // A pattern is 35 characters, 7 rows of 5 read from the top, with '#' for a filled cell.
        // Row 3, column 2 is character 3 * 5 + 2 = 17.
        const char* pattern = assetgen::BlockFont::pattern(c);
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                // Cells of 4 pixels after a 1-pixel rim; sample each cell's centre.
                const auto x = static_cast<std::uint32_t>(region->region().x + 1 + col * 4 + 2);
                // For row 3 this is 1 + 12 + 2 = 15 pixels below the region's top. Sampling inside
                // the cell keeps clear of the neighbouring cells, whose pixels may differ.
                const auto y = static_cast<std::uint32_t>(region->region().y + 1 + row * 4 + 2);
                // Compares the whole pixel, so a white one that is partly transparent does not
                // count as filled.
                const bool white = page.pixel(x, y) == 0xFFFFFFFF;
                EXPECT_EQ(white, pattern[row * 5 + col] == '#') << c << " at " << col << ", " << row;
            }
        }
    }
}

// Each refused picture throws std::logic_error, and the builder stays usable afterwards: the same
// object then takes a picture that fits and builds a page.
TEST(AtlasBuilderTest, RefusesPicturesItCannotPlace) {
    assetgen::AtlasBuilder atlas(64);
    // A picture without pixels has no region to give.
    EXPECT_THROW(atlas.add("empty", rt::BitmapData{}), std::logic_error);
    // Here the picture has a size but nothing visible, so trimming would leave nothing to place.
    EXPECT_THROW(atlas.add("clear", rt::BitmapCodec::filled(8, 8), true), std::logic_error);
    // On a page 64 wide, 61 is refused and 60 is taken, so at least part of the remaining 4 pixels
    // is kept as space around the picture. This pair pins that limit down; changing the spacing
    // moves it.
    EXPECT_THROW(atlas.add("wide", rt::BitmapCodec::filled(61, 8, 0, 255)), std::logic_error);
    atlas.add("fits", rt::BitmapCodec::filled(60, 8, 0, 255));
    // A picture 8 high yields a page 16 high: the page grows to fit its contents plus spacing and
    // is not the 64 given as its width.
    EXPECT_EQ(atlas.build("a.png").image.height, 16u);
}

TEST(CanvasTest, EdgesAreAntialiasedAndInsidesSolid) {
    assetgen::Canvas c(10, 10);
    // The colour is given as 0xRRGGBB without alpha; a fully covered pixel comes out as
    // 0xFF0000FF, the same colour with full alpha appended.
    c.fill(assetgen::Shape::circle(5, 5, 4), 0xFF0000);
    const rt::BitmapData b = c.toBitmap();
    EXPECT_EQ(b.pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(b.pixel(0, 0), 0u);
    // Pixel (1, 3) spans x 1 to 2 and y 3 to 4. Its corner (2, 4) is about 3.2 from the centre,
    // within the radius of 4, while its corner (1, 3) is about 4.5 away, outside. It is therefore
    // partly covered and its alpha must lie strictly between 0 and 255.
    const std::uint32_t edge = b.pixel(1, 3) & 0xFF; // the circle's rim crosses this pixel
    EXPECT_GT(edge, 0u);
    EXPECT_LT(edge, 255u);
}

// The pictures are checked by sampling pixels relative to their regions, since where the builder
// puts them on the page may change.
TEST_F(AssetPackTest, TheEditorAtlasHoldsItsPicturesAndTheBitmapFontPage) {
    const rt::BitmapData image = picture("SD/editor/editor.png");
    rt::TextureAtlas atlas(texture(image), text(files.at("SD/editor/editor.xml")));
    const rt::Rectangle arrow = *atlas.getRegion("arrow");
    EXPECT_EQ(arrow.width, 184);
    EXPECT_EQ(arrow.height, 40);
    // The stretching middle is one colour from end to end; the head narrows to its tip.
    const auto at = [&](double x, double y) {
        return image.pixel(static_cast<std::uint32_t>(arrow.x + x), static_cast<std::uint32_t>(arrow.y + y));
    };
    // Used here as the start x in element 0 and the width in element 2 of the part that may be
    // stretched.
    const int* centre = assetgen::GamePack::ARROW_CENTRE;
    // Samples every ninth column along row 20, the middle of the 40-pixel height. A column of
    // another colour would smear when this part is stretched.
    for (int x = centre[0]; x < centre[0] + centre[2]; x += 9)
        EXPECT_EQ(at(x, 20), at(centre[0], 20)) << x;
    // Near the top edge the shaft is clear but the head, at x 140, is already drawn: the head is
    // taller than the shaft.
    EXPECT_EQ(at(centre[0], 2) & 0xFF, 0u);
    EXPECT_GT(at(140, 2) & 0xFF, 0u);
    ASSERT_TRUE(atlas.getRegion("missing"));
    EXPECT_EQ(atlas.getRegion("missing")->width, 64);
    // The grid's cell: the two ground lines cross in its middle and meet its corners, so that the
    // tiled cells draw unbroken lines; between them it is clear.
    ASSERT_TRUE(atlas.getRegion("tile_iso_big"));
    const rt::Rectangle cell = *atlas.getRegion("tile_iso_big");
    // The ratio below fixes the cell's shape at 25 high to 43 wide; changing one constant without
    // the other breaks it.
    const int w = assetgen::GamePack::GRID_TILE_WIDTH, h = assetgen::GamePack::GRID_TILE_HEIGHT;
    EXPECT_EQ(cell.width, w);
    EXPECT_EQ(cell.height, h);
    EXPECT_DOUBLE_EQ(double(h) / w, 25.0 / 43);
    const auto alphaIn = [&](int x, int y) {
        return image.pixel(static_cast<std::uint32_t>(cell.x + x), static_cast<std::uint32_t>(cell.y + y)) & 0xFF;
    };
    // The centre lies on both diagonals. (w/4, 3h/4) lies on the one rising from the lower left,
    // and the two corners sampled next are the ends of the other.
    EXPECT_GT(alphaIn(w / 2, h / 2), 0u);
    EXPECT_GT(alphaIn(w / 4, 3 * h / 4), 0u);
    EXPECT_GT(alphaIn(0, 0), 0u);
    EXPECT_GT(alphaIn(w - 1, h - 1), 0u);
    // Above the centre and to the left of it, away from both lines, so these pixels must be fully
    // clear.
    EXPECT_EQ(alphaIn(w / 2, 10), 0u);
    EXPECT_EQ(alphaIn(10, h / 2), 0u);

    const std::string xml = text(files.at("SD/editor/arial_32_bitmap.fnt"));
    // The font's page is itself a region of the editor atlas, so glyph positions from the .fnt
    // file are relative to that region and not to the whole image.
    rt::BitmapFont font(atlas.getTexture("arial_32_bitmap"), xml);
    EXPECT_EQ(font.name(), "arial_32_bitmap");
    for (char c : std::string("Saving...09azAZ"))
        EXPECT_NE(font.getChar(c), nullptr) << c;
}

// Every board death that lets victims go lasts until its last release; the check names a copy's
// knife whose "anim" was cut to 0.5 s, and only it.
TEST_F(AssetPackTest, TheBoardDeathsOutlastTheirReleasesAndTheCheckCatchesAShortKnife) {
    // First the committed assets must give no complaints; without that, a single complaint about
    // the changed copy below would prove little.
    EXPECT_EQ(assetgen::GamePack::shortDeaths(sourceRoot() / "assets"), std::vector<std::string>{});
    testing_support::TempDir copy;
    // Just the skeletons below this folder go into the copy, picked by testing that the path
    // begins with the prefix.
    const std::string prefix = "SD/game/skeletal/grid/";
    assetgen::AssetPack::Files skeletons;
    for (const auto& [path, bytes] : files)
        if (path.rfind(prefix, 0) == 0)
            skeletons[path] = bytes;
    // Goes through parsed JSON rather than text replacement, so the one duration is changed
    // whatever the file's layout.
    auto knife = nlohmann::json::parse(text(skeletons.at(prefix + "knife/skeleton.json")));
    for (auto& animation : knife["animations"])
        if (animation["name"] == "anim")
            animation["duration"] = 0.5;
    const std::string cut = knife.dump();
    skeletons[prefix + "knife/skeleton.json"] = {cut.begin(), cut.end()};
    // The check reads from a folder, so the altered files must be written out before it runs.
    assetgen::AssetPack::write(skeletons, copy.path());
    const std::vector<std::string> lines = assetgen::GamePack::shortDeaths(copy.path());
    // Exactly one line shows that the knife was caught and that the untouched skeletons were not.
    // It must hold before lines[0] is read.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("knife \"anim\" lasts 0.5"), std::string::npos) << lines[0];

    // The board atlas holds the overlays the edition's gem skins draw.
    const std::string grid = text(files.at("SD/game/grid.xml"));
    // The name is searched for with both its quotes, so that "grid/particle_1" is not found by way
    // of a longer name such as "grid/particle_10".
    for (const char* name :
         {"cell_highlight", "cell_target_interior", "cell_target_exterior", "particle_1", "particle_5", "timer_2"})
        EXPECT_NE(grid.find(std::string("\"grid/") + name + "\""), std::string::npos) << name;
}

namespace {

// A file that cannot be opened reads as empty input, on which the parser throws, so a missing file
// fails the calling test.
nlohmann::json readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Every step of the sample chapters.
std::vector<nlohmann::json> contentSteps() {
    // Flattens chapters, paragraphs and steps into one list. Directory order is unspecified, so
    // callers must not depend on the order of chapters.
    std::vector<nlohmann::json> steps;
    for (const auto& entry : std::filesystem::directory_iterator(sourceRoot() / "content/story/chapter")) {
        const nlohmann::json chapter = readJson(entry.path());
        for (const auto& paragraph : chapter["paragraphs"])
            for (const auto& step : paragraph["steps"]) {
                // The step is copied and given its chapter's file name without extension, because
                // the flat list would otherwise lose which chapter, and so which zone, it belongs
                // to.
                nlohmann::json noted = step;
                noted["chapter"] = entry.path().stem().string();
                steps.push_back(noted);
            }
    }
    return steps;
}

} // namespace

TEST(SoundPackTest, EverySoundTheStoryNamesIsInThePackAndPlaysForAMoment) {
    const assetgen::SoundPack::Files files = assetgen::SoundPack::build();
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A set, so a sound used by several steps is decoded once. A sound step without a "so" value
    // adds an empty name, for which no file is found, and the test fails.
    std::set<std::string> named;
    for (const auto& step : contentSteps())
        if (step.value("t", "") == "s" || step.value("t", "") == "sound")
            named.insert(step.value("so", ""));
    // Keeps the loop below from passing on nothing if the steps are no longer recognised.
    ASSERT_GE(named.size(), 5u);
    for (const std::string& name : named) {
        SCOPED_TRACE(name);
        const auto found = files.find("sounds/track/" + name + ".mp3");
        ASSERT_NE(found, files.end());
        const auto sound = rt::SdlMixer::decode(text(found->second));
        ASSERT_TRUE(sound->available());
        // Between 0.3 and 2 seconds: long enough to be heard, short enough for an effect.
        EXPECT_GE(sound->lengthMs(), 300);
        EXPECT_LE(sound->lengthMs(), 2000);
    }
}

// Against the committed pack, which the first test holds to the generator's.
TEST(GamePackTest, EveryAnimationTheStoryAsksOfAnEntityIsInThatEntitysSkeleton) {
    // Finds the zone through the story's config. An unlisted chapter gives an empty string, which
    // leads to a zone file that does not exist and so to a parse error.
    const auto zoneOf = [](const std::string& chapter) {
        const auto config = readJson(sourceRoot() / "content/story/config.json");
        for (const auto& entry : config["story"]["chapters"])
            if (entry["id"] == chapter)
                return entry["zone"].get<std::string>();
        return std::string();
    };
    // Takes the name by value because it rewrites backslashes as slashes: a\b is looked up as
    // assets/SD/a/b.json.
    const auto animationsOf = [](std::string file) {
        std::replace(file.begin(), file.end(), '\\', '/');
        std::set<std::string> names;
        const auto path = sourceRoot() / "assets/SD" / (file + ".json");
        // A missing skeleton gives an empty set, so the failure is reported against the entity and
        // animation instead of as an exception.
        if (!std::filesystem::exists(path))
            return names;
        const nlohmann::json skeleton = readJson(path);
        for (const auto& animation : skeleton["animations"])
            names.insert(animation["name"].get<std::string>());
        return names;
    };
    // Counts pairs of step and entity, not steps: one step aimed at a group of three entities adds
    // 3.
    int asked = 0;
    for (const auto& step : contentSteps()) {
        // Steps of type "a" with a named animation are the ones checked; "none" and "auto" name no
        // animation to look up.
        const std::string wanted = step.contains("s") ? step["s"].value("a", "") : std::string();
        if (step.value("t", "") != "a" || wanted.empty() || wanted == "none" || wanted == "auto")
            continue;
        const auto zone = readJson(sourceRoot() / "content/track/zone" / (zoneOf(step["chapter"]) + ".json"));
        for (const auto& entity : zone["entities"]) {
            const std::string id = entity["i"];
            const auto groups = entity.value("g", nlohmann::json());
            // An entity's "g" may be a single group or an array of groups; both forms are matched,
            // and an entity without one matches no named group.
            const bool inGroup = step.contains("g") &&
                                 (groups == step["g"] || (groups.is_array() && std::find(groups.begin(), groups.end(),
                                                                                         step["g"]) != groups.end()));
            // The target is chosen by the first key present: "i" for one entity, then "g" for a
            // group, then "f" for the part of the id before '#'. With "f" set to "lamp", both
            // "lamp#2" and a plain "lamp" match. A step with none of the three targets nothing.
            const bool targeted = step.contains("i")   ? id == step["i"]
                                  : step.contains("g") ? inGroup
                                                       : step.contains("f") && id.substr(0, id.find('#')) == step["f"];
            if (!targeted)
                continue;
            SCOPED_TRACE(id + " \"" + wanted + "\"");
            ++asked;
            EXPECT_TRUE(animationsOf(entity["s"]["file"]).count(wanted)) << "the entity has no such animation";
        }
    }
    // Guards against an empty pass, in which no step reached an entity and nothing was compared.
    EXPECT_GE(asked, 4) << "the story asks for splash, party, idle and light";
}
