/*
 * Draws the board pictures in memory, packs them into an atlas and gathers them with the font,
 * skeleton, game and sound packs into one map from path to file bytes. build() does no file access
 * itself; write() puts such a map on disk, and differences() compares one with what is already
 * there. The drawing helpers each return a finished bitmap and share no state, so a picture
 * depends only on its own numbers. The order in which pictures are added to the atlas does matter,
 * as it decides where each one lands.
 */
#include "assetgen/AssetPack.h"

#include "assetgen/AtlasBuilder.h"
#include "assetgen/BlockFont.h"
#include "assetgen/Canvas.h"
#include "assetgen/FontBaker.h"
#include "assetgen/GamePack.h"
#include "assetgen/SoundPack.h"
#include "assetgen/TestSkeleton.h"
#include "orvane/loading/formats/AssetFormatTexture.h"
#include "runtime/display/BitmapCodec.h"

#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr double kPi = std::numbers::pi;

// The three tones are 0xRRGGBB: light is the top of the body's gradient, base its bottom, and dark
// the rim.
struct Gem {
    const char* name;
    std::uint32_t light, base, dark;
};

// A gem: a dark rim, the body lit from the top, and a gloss spot.
rt::BitmapData gem(const Shape& outline, const Gem& colors) {
    // The layers are painted from back to front. Scaling the outline by 0.84 about the canvas
    // centre leaves the rim: a circle of radius 21 gets a body of 17.64, so about 3.4 pixels of
    // dark show around it.
    Canvas c(48, 48);
    c.fill(outline, colors.dark);
    c.fillGradient(outline.scaled(0.84, 24, 24), colors.light, colors.base);
    c.fill(Shape::ellipse(18, 15, 6, 3.5), 0xFFFFFF, 0.6);
    return c.toBitmap();
}

// A rectangle with its four corners cut off, as eight points in order around the outline. The cut
// must stay within half of the width and of the height, or the points would cross over. For (8, 3,
// 32, 42, 9) the top edge runs from x 17 to 31.
std::vector<rt::Point> cutCorners(double x, double y, double w, double h, double cut) {
    return {{x + cut, y},         {x + w - cut, y}, {x + w, y + cut}, {x + w, y + h - cut},
            {x + w - cut, y + h}, {x + cut, y + h}, {x, y + h - cut}, {x, y + cut}};
}

rt::BitmapData cell(std::uint32_t rim, std::uint32_t fill) {
    Canvas c(52, 52);
    // Both layers are slightly see-through. Where the fill lies over the rim the opacity adds up
    // to 0.9 + 0.9 × 0.1 = 0.99, while the 3 pixel border stays at 0.9.
    c.fill(Shape::roundedRect(1, 1, 50, 50, 8), rim, 0.9);
    c.fill(Shape::roundedRect(4, 4, 44, 44, 6), fill, 0.9);
    return c.toBitmap();
}

rt::BitmapData panel() {
    Canvas c(48, 48);
    // The rounding of 12 stays within the outer 12 pixels, so the middle 24 of each side are
    // straight and can be stretched.
    c.fill(Shape::roundedRect(0, 0, 48, 48, 12), 0x6B4423);
    c.fillGradient(Shape::roundedRect(4, 4, 40, 40, 9), 0xFFF3D6, 0xE2C48E);
    return c.toBitmap();
}

// A four-pointed spark off the centre of a larger picture, so that trimming leaves a frame.
rt::BitmapData spark() {
    Canvas c(48, 48);
    // The star reaches at most 12 pixels from (30, 20), so the columns left of 18 and the rows
    // above 8 stay empty and are trimmed.
    c.fill(Shape::star(30, 20, 12, 3.5, 4, -kPi / 2), 0xFFF6C0);
    c.fill(Shape::circle(30, 20, 3), 0xFFFFFF);
    return c.toBitmap();
}

// Copies by length, so zero bytes inside a binary container are kept.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

AssetPack::Files AssetPack::build() {
    AtlasBuilder atlas(256);
    const Gem blue{"gem_blue", 0x8FC0FF, 0x2F6FE0, 0x143A80};
    const Gem red{"gem_red", 0xFF9A8A, 0xE03030, 0x7A1010};
    const Gem green{"gem_green", 0x9CF0A8, 0x2DB34A, 0x136024};
    const Gem yellow{"gem_yellow", 0xFFF4A0, 0xF2C81E, 0x8A6A00};
    const Gem purple{"gem_purple", 0xDDA8FF, 0x9A3FD0, 0x4E1873};
    const Gem orange{"gem_orange", 0xFFC890, 0xF27A1A, 0x85400A};
    const Gem cyan{"gem_cyan", 0xA8F4FA, 0x1FC8D8, 0x0A6A74};
    atlas.add(blue.name, gem(Shape::circle(24, 24, 21), blue));
    atlas.add(red.name, gem(Shape::regular(24, 24, 22.5, 4, -kPi / 2), red));
    atlas.add(green.name, gem(Shape::polygon(cutCorners(8, 3, 32, 42, 9)), green));
    atlas.add(yellow.name, gem(Shape::star(24, 25.5, 23, 10, 5, -kPi / 2), yellow));
    atlas.add(purple.name, gem(Shape::regular(24, 28, 23, 3, -kPi / 2), purple));
    atlas.add(orange.name, gem(Shape::roundedRect(5, 5, 38, 38, 8), orange));
    atlas.add(cyan.name, gem(Shape::regular(24, 24, 22, 6, 0), cyan));
    atlas.add("cell_light", cell(0x5A6C94, 0x3A4A6E));
    atlas.add("cell_dark", cell(0x46557A, 0x2A3554));
    atlas.add("panel", panel());
    atlas.add("spark", spark(), true);
    Canvas white(8, 8);
    // Filled by whole pixels rather than as a shape, so the edges are fully opaque too.
    white.fillPixels(0, 0, 8, 8, 0xFFFFFF);
    atlas.add("white", white.toBitmap());
    // With 256 pixels of width and padding 2, five gems fill the first row. The other two gems and
    // the cells share the second at y 52, and the panel, spark and white square the third at y
    // 106. That uses 156 rows, so the image is 256 high. The image path is given without a folder,
    // as the picture lies beside its description.
    const AtlasBuilder::Result board = atlas.build("board.png");
    const BlockFont::Result font = BlockFont::build("block", "block.png");

    Files files;
    files["SD/board.png"] = rt::BitmapCodec::encodePng(board.image);
    files["SD/board.xml"] = bytesOf(board.xml);
    // The same atlas in our texture container, the default for texture loads.
    const std::string container = orvane::AssetFormatTexture::encode(board.image);
    files["SD/board.atf"] = bytesOf(container);
    files["SD/fonts/block.png"] = rt::BitmapCodec::encodePng(font.page);
    files["SD/fonts/block.xml"] = bytesOf(font.xml);
    const TestSkeleton::Result chest = TestSkeleton::build("chest.png");
    files["SD/skeletons/chest.json"] = bytesOf(chest.json);
    files["SD/skeletons/chest.png"] = rt::BitmapCodec::encodePng(chest.atlasImage);
    files["SD/skeletons/chest.xml"] = bytesOf(chest.atlasXml);
    // A path that an added pack shares with an earlier entry would replace that entry. Only the
    // bytes are moved; the key is copied.
    for (auto& [path, bytes] : FontBaker::packFonts())
        files[path] = std::move(bytes);
    for (auto& [path, bytes] : GamePack::build())
        files[path] = std::move(bytes);
    for (auto& [path, bytes] : SoundPack::build())
        files[path] = std::move(bytes);
    return files;
}

// Stops at the first file that fails, leaving the ones before it written. Files in the folder that
// the pack does not name are left alone.
void AssetPack::write(const Files& files, const std::filesystem::path& folder) {
    for (const auto& [path, bytes] : files) {
        const std::filesystem::path target = folder / path;
        std::filesystem::create_directories(target.parent_path());
        // Binary mode keeps newline bytes from being translated on Windows, which would break the
        // pictures and make differences() report them.
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check, because buffered bytes may only reach the disk here and a full
        // disk would otherwise go unnoticed.
        out.close();
        if (!out)
            throw std::runtime_error("AssetPack.write: cannot write " + target.string());
    }
}

// Walks the pack, not the folder, so extra files on disk are not reported. The paths come out in
// the map's sorted order.
std::vector<std::string> AssetPack::differences(const Files& files, const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const auto& [path, bytes] : files) {
        std::ifstream in(folder / path, std::ios::binary);
        const std::vector<std::uint8_t> found{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A missing file reads as no bytes, so the open check is what tells it from a file that is
        // meant to be empty.
        if (!in.is_open() || found != bytes)
            out.push_back(path);
    }
    return out;
}

} // namespace assetgen
