// Text fields drawn by the GL renderer, held against their goldens: labels in a bitmap font
// (aligned, wrapped, tinted, shrunk to fit), in system fonts, Latin and Chinese, and in a
// distance-field font with outline, shadow and glow. With ORVANE_UPDATE_GOLDENS set, the
// captures become the new goldens.
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Texture.h"
#include "runtime/text/DistanceFieldStyle.h"
#include "runtime/text/TextField.h"
#include "screenshot/Capture.h"
#include "screenshot/GoldenCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSource = ORVANE_SOURCE_ROOT;
// Built from kSource, so it must stay below it: constants in one source file are initialised from
// top to bottom.
const std::filesystem::path kAssets = kSource / "tests/fixtures/screenshot";
// The side of the square canvas. Labels 240 wide placed at 8 leave a margin of 8 on both sides.
constexpr double kSize = 256;

// Reads the bytes unchanged, hence the binary mode. A file that can't be opened throws, which
// GoogleTest by default reports as a failure of the running test; an empty file gives an empty
// vector.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One capture serves the whole suite, so fonts registered on its scene and children added to its
// stage would carry over from test to test. Each test therefore unregisters its font, and
// expectGolden removes its canvas.
class TextScreenshots : public ::testing::Test {
protected:
    static void SetUpTestSuite() { capture = std::make_unique<screenshot::Capture>(kAssets); }
    // Releases the capture when the suite ends and doesn't leave it to the destruction of statics
    // at program exit.
    static void TearDownTestSuite() { capture.reset(); }
    static std::unique_ptr<screenshot::Capture> capture;

    // Valid only between the suite's set-up and tear-down, as the pointer is null outside them.
    rt::Scene& scene() { return capture->scene(); }

    // A label on the canvas: a box at (x, y) of the format, the text in it.
    static std::shared_ptr<rt::TextField> label(rt::DisplayObjectContainer& canvas, double x, double y, double width,
                                                double height, const std::string& text, const rt::TextFormat& format) {
        auto field = canvas.addChild(std::make_shared<rt::TextField>(width, height, text, format));
        field->setPosition(x, y);
        // Returned so that a caller can still change the field, as with auto scaling or a style,
        // before the canvas is drawn.
        return field;
    }

    // Calls fill once, before drawing, and doesn't keep it, so a lambda passed here may hold
    // references to the caller's locals.
    void expectGolden(const std::string& name, const std::function<void(rt::DisplayObjectContainer&)>& fill) {
        auto canvas = scene().stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
        canvas->addChild(std::make_shared<rt::Quad>(kSize, kSize, 0x20283A));
        fill(*canvas);
        const rt::BitmapData shot = *scene().drawToBitmapData(*canvas);
        // Removed once the picture is taken and ahead of both ways out, so the next test finds the
        // stage without it even when this picture doesn't match.
        canvas->removeFromParent(true);
        const auto golden = kSource / "tests/golden";
        // Only the variable's presence counts: set to 0 it still rewrites the golden. Nothing is
        // compared in that case.
        if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
            screenshot::GoldenCheck::update(name, shot, golden);
            return;
        }
        const auto outcome =
            screenshot::GoldenCheck::check(name, shot, golden, std::filesystem::current_path() / "screenshot-failures");
        // A mismatch is recorded without ending the test, so the caller goes on to unregister its
        // font.
        EXPECT_TRUE(outcome.matches) << name << ": " << outcome.message << "\n  capture: " << outcome.capture.string()
                                     << "\n  diff: " << outcome.diff.string()
                                     << "\n  (ORVANE_UPDATE_GOLDENS=1 rewrites the goldens once a change is meant)";
    }
};
std::unique_ptr<screenshot::Capture> TextScreenshots::capture;

} // namespace

TEST_F(TextScreenshots, LabelsInABitmapFont) {
    const auto xml = readFile(kAssets / "SD/fonts/block.xml");
    auto page = rt::Texture::fromEncodedImage(readFile(kAssets / "SD/fonts/block.png"));
    // The name given here is the one the text formats below ask for, so the two must stay the
    // same.
    scene().registerBitmapFont(std::make_shared<rt::BitmapFont>(page, std::string(xml.begin(), xml.end())), "Block");
    expectGolden("text_bitmap", [](rt::DisplayObjectContainer& canvas) {
        label(canvas, 8, 8, 240, 20, "SCORE 12345", rt::TextFormat("Block", 16, 0xFFFFFF, false, "left", "top"));
        // A size of -1 means the font's own size, here without auto scaling, unlike the last
        // label.
        label(canvas, 8, 30, 240, 40, "LEVEL 7", rt::TextFormat("Block", -1, 0xFFD040, false, "right", "center"));
        // Wrapped between words and centred line by line.
        label(canvas, 28, 80, 200, 80, "MATCH THREE GEMS TO WIN", rt::TextFormat("Block", 20, 0x60E0FF));
        // Too long for its box at the font's own size: shrunk until its two lines fit.
        auto shrunk = label(canvas, 8, 190, 240, 40, "CONGRATULATIONS 2024",
                            rt::TextFormat("Block", -1, 0xFF7080, false, "center", "center"));
        shrunk->setAutoScale(true);
    });
    scene().unregisterBitmapFont("Block");
}

TEST_F(TextScreenshots, SystemFontsWithChineseText) {
    expectGolden("text_system", [](rt::DisplayObjectContainer& canvas) {
        // The escapes are UTF-8 bytes and read "Niveau 12 — déjà vu". A hex escape runs on over
        // every hex digit that follows, so a letter from a to f straight after one would need the
        // literal split.
        label(canvas, 8, 6, 240, 30, "Niveau 12 \xE2\x80\x94 d\xC3\xA9j\xC3\xA0 vu",
              rt::TextFormat("DejaVu Sans", 20, 0xFFFFFF, false, "left", "top"));
        label(canvas, 8, 38, 240, 30, "Score 34 500", rt::TextFormat("DejaVu Sans", 22, 0xFFD040, true, "right"));
        // 三消游戏：交换相邻的宝石，连成三个就能消除！
        label(canvas, 8, 76, 240, 110,
              "\xE4\xB8\x89\xE6\xB6\x88\xE6\xB8\xB8\xE6\x88\x8F\xEF\xBC\x9A\xE4\xBA\xA4\xE6\x8D\xA2\xE7\x9B\xB8\xE9"
              "\x82\xBB\xE7\x9A\x84\xE5\xAE\x9D\xE7\x9F\xB3\xEF\xBC\x8C\xE8\xBF\x9E\xE6\x88\x90\xE4\xB8\x89\xE4\xB8"
              "\xAA\xE5\xB0\xB1\xE8\x83\xBD\xE6\xB6\x88\xE9\x99\xA4\xEF\xBC\x81",
              rt::TextFormat("Noto Sans CJK SC", 24, 0xFFFFFF, false, "left", "top"));
        // Chinese in a Latin font: the characters come from a fallback face.
        label(canvas, 8, 196, 240, 50, "Bonjour \xE4\xBD\xA0\xE5\xA5\xBD",
              rt::TextFormat("DejaVu Sans", 26, 0x80FF90, true));
    });
}

TEST_F(TextScreenshots, DistanceFieldLabelsWithEffects) {
    const auto xml = readFile(kAssets / "SD/fonts/dejavu_df.xml");
    auto page = rt::Texture::fromEncodedImage(readFile(kAssets / "SD/fonts/dejavu_df.png"));
    // Registered under a name of its own, apart from the system face "DejaVu Sans", so these
    // labels are drawn from the distance-field page.
    scene().registerBitmapFont(std::make_shared<rt::BitmapFont>(page, std::string(xml.begin(), xml.end())),
                               "DejaVu DF");
    expectGolden("text_distance_field", [](rt::DisplayObjectContainer& canvas) {
        // Fixes the left edge, width and alignment, so the calls below differ only in row, text,
        // size, colour and style. The rows don't overlap: 4 to 28, 30 to 80, 84 to 134, 138 to
        // 188.
        const auto styled = [&canvas](double y, double height, const std::string& text, double size,
                                      std::uint32_t color, std::optional<rt::DistanceFieldStyle> style) {
            label(canvas, 8, y, 240, height, text, rt::TextFormat("DejaVu DF", size, color, false, "left", "center"))
                ->setStyle(std::move(style));
        };
        // Far below the font's size, the edge still sharp.
        styled(4, 24, "Plain 18 pt", 18, 0xFFFFFF, rt::DistanceFieldStyle());
        styled(30, 50, "Outline", 40, 0xFFD040, rt::DistanceFieldStyle::outline(0.25, 0xC02020));
        styled(84, 50, "Shadow", 40, 0xFFFFFF, rt::DistanceFieldStyle::dropShadow(0.2, 4, 4, 0x000000, 0.8));
        styled(138, 50, "Glow", 40, 0x202040, rt::DistanceFieldStyle::glow(0.4, 0x60FFFF, 1));
        // Twice the font's own size: the field keeps the curves smooth where a bitmap would blur.
        auto big = canvas.addChild(std::make_shared<rt::DisplayObjectContainer>());
        big->setPosition(8, 188);
        // The container doubles the label's 120 by 32 box to 240 by 64. From (8, 188) it ends at
        // (248, 252), still inside the 256 canvas.
        big->setScale(2);
        label(*big, 0, 0, 120, 32, "Big", rt::TextFormat("DejaVu DF", 26, 0x80FF90, false, "left", "center"))
            ->setStyle(rt::DistanceFieldStyle::outline(0.2, 0x000000));
    });
    scene().unregisterBitmapFont("DejaVu DF");
}
