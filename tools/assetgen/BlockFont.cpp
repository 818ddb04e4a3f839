/*
 * Turns a table of text patterns into a font page and the XML that describes it. build() works out
 * glyph, page and line sizes from the cell size alone, then draws each glyph into its slot on a
 * grid of ten per row and writes its entry from the same numbers, so picture and description
 * agree. pattern() gives access to the same table by character. The space is not in the table and
 * gets an entry of its own without a picture.
 */
#include "assetgen/BlockFont.h"

#include "assetgen/Canvas.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// The pattern is one string without separators: the cell in row r and column col is at r × 5 +
// col. A new glyph needs exactly 35 characters, or build() would read past its end.
struct Glyph {
    char c;
    const char* rows; // 35 cells, row by row
};

// clang-format off
const Glyph kGlyphs[] = {
    {'0', ".###." "#...#" "#..##" "#.#.#" "##..#" "#...#" ".###."},
    {'1', "..#.." ".##.." "..#.." "..#.." "..#.." "..#.." ".###."},
    {'2', ".###." "#...#" "....#" "...#." "..#.." ".#..." "#####"},
    {'3', "#####" "...#." "..#.." "...#." "....#" "#...#" ".###."},
    {'4', "...#." "..##." ".#.#." "#..#." "#####" "...#." "...#."},
    {'5', "#####" "#...." "####." "....#" "....#" "#...#" ".###."},
    {'6', "..##." ".#..." "#...." "####." "#...#" "#...#" ".###."},
    {'7', "#####" "....#" "...#." "..#.." ".#..." ".#..." ".#..."},
    {'8', ".###." "#...#" "#...#" ".###." "#...#" "#...#" ".###."},
    {'9', ".###." "#...#" "#...#" ".####" "....#" "...#." ".##.."},
    {'A', ".###." "#...#" "#...#" "#####" "#...#" "#...#" "#...#"},
    {'B', "####." "#...#" "#...#" "####." "#...#" "#...#" "####."},
    {'C', ".###." "#...#" "#...." "#...." "#...." "#...#" ".###."},
    {'D', "###.." "#..#." "#...#" "#...#" "#...#" "#..#." "###.."},
    {'E', "#####" "#...." "#...." "####." "#...." "#...." "#####"},
    {'F', "#####" "#...." "#...." "####." "#...." "#...." "#...."},
    {'G', ".###." "#...#" "#...." "#.###" "#...#" "#...#" ".####"},
    {'H', "#...#" "#...#" "#...#" "#####" "#...#" "#...#" "#...#"},
    {'I', ".###." "..#.." "..#.." "..#.." "..#.." "..#.." ".###."},
    {'J', "..###" "...#." "...#." "...#." "...#." "#..#." ".##.."},
    {'K', "#...#" "#..#." "#.#.." "##..." "#.#.." "#..#." "#...#"},
    {'L', "#...." "#...." "#...." "#...." "#...." "#...." "#####"},
    {'M', "#...#" "##.##" "#.#.#" "#.#.#" "#...#" "#...#" "#...#"},
    {'N', "#...#" "#...#" "##..#" "#.#.#" "#..##" "#...#" "#...#"},
    {'O', ".###." "#...#" "#...#" "#...#" "#...#" "#...#" ".###."},
    {'P', "####." "#...#" "#...#" "####." "#...." "#...." "#...."},
    {'Q', ".###." "#...#" "#...#" "#...#" "#.#.#" "#..#." ".##.#"},
    {'R', "####." "#...#" "#...#" "####." "#.#.." "#..#." "#...#"},
    {'S', ".####" "#...." "#...." ".###." "....#" "....#" "####."},
    {'T', "#####" "..#.." "..#.." "..#.." "..#.." "..#.." "..#.."},
    {'U', "#...#" "#...#" "#...#" "#...#" "#...#" "#...#" ".###."},
    {'V', "#...#" "#...#" "#...#" "#...#" "#...#" ".#.#." "..#.."},
    {'W', "#...#" "#...#" "#...#" "#.#.#" "#.#.#" "#.#.#" ".#.#."},
    {'X', "#...#" "#...#" ".#.#." "..#.." ".#.#." "#...#" "#...#"},
    {'Y', "#...#" "#...#" ".#.#." "..#.." "..#.." "..#.." "..#.."},
    {'Z', "#####" "....#" "...#." "..#.." ".#..." "#...." "#####"},
};
// clang-format on

constexpr int kColumns = 5, kRows = 7, kRim = 1, kPadding = 2;

} // namespace

// Searches the table for an exact match, so small letters give null, and so does the space
// although the font has an entry for it. The string is static and not the caller's to free.
const char* BlockFont::pattern(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c)
            return g.rows;
    return nullptr;
}

BlockFont::Result BlockFont::build(const std::string& face, const std::string& pageFile, int cell) {
    if (cell < 1)
        throw std::logic_error("BlockFont.build: the cell size must be positive");
    // The rim adds a pixel on each side: with the default cell of 4 a glyph takes 22 × 30 pixels.
    const int glyphW = kColumns * cell + 2 * kRim, glyphH = kRows * cell + 2 * kRim;
    const int count = static_cast<int>(std::size(kGlyphs));
    const int perRow = 10;
    const int pageW = perRow * (glyphW + kPadding) + kPadding;
    // Rounds up, so a part-filled last row counts: 36 glyphs give (36 + 9) / 10 = 4 rows.
    const int rows = (count + perRow - 1) / perRow;
    int pageH = 1;
    // Both page sides grow to a power of two. For a cell of 4 the glyphs need 4 × 32 + 2 = 130
    // rows and 10 × 24 + 2 = 242 columns, so the page is 256 × 256.
    while (pageH < rows * (glyphH + kPadding) + kPadding)
        pageH *= 2;
    int pageWidth = 1;
    while (pageWidth < pageW)
        pageWidth *= 2;

    Canvas page(pageWidth, pageH);
    // For a cell of 4 the size is 32, the line height 36 and the advance 24. The advance adds half
    // a cell of space after the glyph, which integer division makes 0 for a cell of 1.
    const int size = kRows * cell + 4;
    const int lineHeight = size + cell;
    const int advance = glyphW + cell / 2;
    std::string chars;
    for (int i = 0; i < count; ++i) {
        const Glyph& g = kGlyphs[i];
        // The slot's top left corner, rim included. Glyph 12 is column 2 of row 1, so with a cell
        // of 4 it lies at x 2 + 2 × 24 = 50 and y 2 + 32 = 34.
        const int gx = kPadding + (i % perRow) * (glyphW + kPadding);
        const int gy = kPadding + (i / perRow) * (glyphH + kPadding);
        // The rim first, one pixel around every filled cell, then the white cells over it.
        for (int pass = 0; pass < 2; ++pass) {
            // The whole glyph gets its rim before any white is drawn; with both in one pass, the
            // rim of a later cell would darken the white of its neighbour.
            for (int r = 0; r < kRows; ++r) {
                for (int col = 0; col < kColumns; ++col) {
                    if (g.rows[r * kColumns + col] != '#')
                        continue;
                    // Shifted in by the rim, so that the rim of an outer cell still falls inside
                    // the glyph's own box.
                    const int x = gx + kRim + col * cell, y = gy + kRim + r * cell;
                    if (pass == 0) {
                        // Rims of neighbouring cells overlap and grow denser there, 0.75 + 0.75 ×
                        // 0.25 = 0.9375, but the opaque white hides that wherever a cell is
                        // filled.
                        page.fillPixels(x - kRim, y - kRim, cell + 2 * kRim, cell + 2 * kRim, 0x202020, 0.75);
                    } else {
                        page.fillPixels(x, y, cell, cell, 0xFFFFFF);
                    }
                }
            }
        }
        // The id is the character's code, 65 for 'A'. The offset of 2 from the line's top goes
        // with the base below, 2 + glyphH, which puts the glyph's lower edge on the base line.
        chars += "    <char id=\"" + std::to_string(static_cast<int>(g.c)) + "\" x=\"" + std::to_string(gx) +
                 "\" y=\"" + std::to_string(gy) + "\" width=\"" + std::to_string(glyphW) + "\" height=\"" +
                 std::to_string(glyphH) + "\" xoffset=\"0\" yoffset=\"" + std::to_string(2) + "\" xadvance=\"" +
                 std::to_string(advance) + "\" page=\"0\" chnl=\"15\"/>\n";
    }
    // The space has an empty region but the same advance as the other glyphs, so the font is
    // evenly spaced.
    chars += "    <char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" +
             std::to_string(advance) + "\" page=\"0\" chnl=\"15\"/>\n";

    Result out;
    out.page = page.toBitmap();
    // Written last because the page size and the list of characters go into it. The count is one
    // more than the table's, for the space.
    out.xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n  <info face=\"" + face + "\" size=\"" +
              std::to_string(size) + "\"/>\n  <common lineHeight=\"" + std::to_string(lineHeight) + "\" base=\"" +
              std::to_string(2 + glyphH) + "\" scaleW=\"" + std::to_string(pageWidth) + "\" scaleH=\"" +
              std::to_string(pageH) + "\" pages=\"1\"/>\n  <pages>\n    <page id=\"0\" file=\"" + pageFile +
              "\"/>\n  </pages>\n  <chars count=\"" + std::to_string(count + 1) + "\">\n" + chars +
              "  </chars>\n</font>\n";
    return out;
}

} // namespace assetgen
