/*
 * Adds up frame times and, once half a second has gathered, takes new figures and rebuilds the
 * overlay: a mesh with one quad for each lit font pixel over a box sized to the text. Both
 * children are made once and refilled or resized by each rebuild.
 */
#include "runtime/display/StatsDisplay.h"

#include "runtime/display/Mesh.h"
#include "runtime/display/Quad.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace rt {

namespace {

// 3 × 5 pixels a character, one row of three bits (high bit left) per entry.
struct Glyph {
    char c;
    // For 'F' the rows begin 7, 4, 6: all three pixels, the left one, the left two.
    unsigned char rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'F', {7, 4, 6, 4, 4}},
    {'P', {7, 5, 7, 4, 4}}, {'S', {7, 4, 7, 1, 7}}, {'D', {6, 5, 5, 5, 6}}, {'R', {6, 5, 6, 5, 5}},
    {'W', {5, 5, 5, 7, 5}}, {'M', {5, 7, 5, 5, 5}}, {'E', {7, 4, 6, 4, 7}},
};

// Null for a character without a glyph, such as the space, which rebuild then only steps over.
const Glyph* glyphOf(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

// Three pixels of glyph and one of gap; a line is five and two.
constexpr double kAdvance = 4 * StatsDisplay::kPixel;
constexpr double kLine = 7 * StatsDisplay::kPixel;
constexpr double kMargin = 2 * StatsDisplay::kPixel;

} // namespace

StatsDisplay::StatsDisplay() {
    back_ = std::make_shared<Quad>(1, 1, 0x000000);
    back_->setAlpha(0.6);
    addChild(back_);
    glyphs_ = std::make_shared<Mesh>();
    glyphs_->setPosition(kMargin, kMargin);
    addChild(glyphs_);
    setTouchable(false);
    memoryMB_ = residentMemoryMB();
    rebuild();
}

void StatsDisplay::frame(double seconds, std::size_t drawCalls) {
    drawCalls_ = drawCalls;
    elapsed_ += seconds;
    ++frames_;
    // Two frames of 0.25 s reach the limit and give 2 / 0.5 = 4 frames per second. Until then
    // drawCalls() may be newer than the text.
    if (elapsed_ < kUpdateSeconds)
        return;
    fps_ = frames_ / elapsed_;
    elapsed_ = 0;
    frames_ = 0;
    memoryMB_ = residentMemoryMB();
    rebuild();
}

double StatsDisplay::residentMemoryMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // Counts are in pages: 25600 resident pages of 4096 bytes make 100 MB.
    if (!(statm >> pages >> resident))
        return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void StatsDisplay::rebuild() {
    char text[96];
    std::snprintf(text, sizeof text, "FPS %.1f\nDRW %zu\nMEM %.1f", fps_, drawCalls_, memoryMB_);
    text_ = text;

    glyphs_->setNumVertices(0);
    glyphs_->clearIndices();
    double x = 0, y = 0, widest = 0;
    for (const char c : text_) {
        if (c == '\n') {
            widest = std::max(widest, x);
            x = 0;
            y += kLine;
            continue;
        }
        if (const Glyph* g = glyphOf(c)) {
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col) {
                    // Column 0 tests bit 4, column 1 bit 2 and column 2 bit 1.
                    if (!(g->rows[row] & (4 >> col)))
                        continue;
                    const int first = glyphs_->numVertices();
                    glyphs_->setNumVertices(first + 4);
                    const double left = x + col * kPixel, top = y + row * kPixel;
                    glyphs_->setVertexPosition(first, left, top);
                    glyphs_->setVertexPosition(first + 1, left + kPixel, top);
                    glyphs_->setVertexPosition(first + 2, left, top + kPixel);
                    glyphs_->setVertexPosition(first + 3, left + kPixel, top + kPixel);
                    // Sixteen bits suffice: the buffer holds at most 95 characters of 15 pixels,
                    // or 5700 vertices.
                    const auto v = static_cast<std::uint16_t>(first);
                    glyphs_->addQuad(v, v + 1, v + 2, v + 3);
                }
        }
        x += kAdvance;
    }
    // The last line ends without a newline, so its width is counted here, and its height is added
    // below.
    widest = std::max(widest, x);
    glyphs_->setColor(0x66FF66);
    back_->readjustSize(widest + 2 * kMargin, y + 5 * kPixel + 2 * kMargin);
}

} // namespace rt
