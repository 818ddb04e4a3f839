// The classic layer drawn over a GPU scene, held against its golden: an alert-like panel with
// rounded corners, a gradient, a drop shadow and rich text, above coloured GPU quads, through the
// same view the window keeps on top. With ORVANE_UPDATE_GOLDENS set, the capture becomes the golden.
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/StageView.h"
#include "runtime/classic/TextField.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Scene.h"
#include "runtime/display/Stage.h"
#include "screenshot/Capture.h"
#include "screenshot/GoldenCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

const std::filesystem::path kSource = ORVANE_SOURCE_ROOT;
constexpr int kSize = 256;

using namespace rt::classic;

std::shared_ptr<TextField> label(Sprite& parent, double x, double y, double width, const std::string& html, double size,
                                 std::uint32_t color, bool bold) {
    auto field = parent.addChild(std::make_shared<TextField>());
    TextFormat f;
    f.font = "DejaVu Sans";
    f.size = size;
    f.color = color;
    f.bold = bold;
    f.align = TextFormat::Align::center;
    field->setDefaultTextFormat(f);
    field->setWidth(width);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setAutoSize(TextField::AutoSize::left);
    field->setHtmlText(html);
    field->setPosition(x, y);
    return field;
}

// A dimmed screen and a dialog: a body with rounded top corners in a radial gradient under a
// shadow, a bold title, a message in rich text, and a button with rounded bottom corners.
std::shared_ptr<Stage> alertStage() {
    auto stage = std::make_shared<Stage>(kSize, kSize);
    auto overlay = stage->addChild(std::make_shared<Sprite>());
    overlay->graphics().beginFill(0x000000, 0.35);
    overlay->graphics().drawRect(0, 0, kSize, kSize);
    auto dialog = stage->addChild(std::make_shared<Sprite>());
    dialog->setPosition(28, 40);
    auto body = dialog->addChild(std::make_shared<Sprite>());
    body->graphics().beginRadialGradientFill({0xFFFFFF, 0xD8E4F0}, {1, 1}, {0, 255}, Graphics::gradientBox(200, 130));
    body->graphics().drawRoundRectComplex(0, 0, 200, 130, 16, 16, 0, 0);
    body->graphics().endFill();
    body->graphics().beginFill(0xFFFFFF);
    body->graphics().drawRoundRectComplex(0, 132, 200, 40, 0, 0, 16, 16);
    body->graphics().endFill();
    body->setFilters({BitmapFilter::dropShadow(10, 45, 0x000000, 0.8, 6, 6)});
    label(*dialog, 10, 10, 180, "<b>Level complete</b>", 16, 0x000000, true);
    label(*dialog, 10, 40, 180,
          "You earned <font color=\"#D02020\"><b>3 stars</b></font><br>and <i>120</i> coins. "
          "<u>Read the <a href=\"https://example.org/rules\">rules</a></u>",
          12, 0x444444, false);
    label(*dialog, 10, 142, 180, "OK", 15, 0x2060C0, true);
    return stage;
}

} // namespace

TEST(ClassicScreenshot, AnAlertPanelOverTheGpuScene) {
    screenshot::Capture capture(kSource / "tests/fixtures/screenshot");
    rt::Scene& scene = capture.scene();
    auto canvas = scene.stage()->addChild(std::make_shared<rt::DisplayObjectContainer>());
    canvas->addChild(std::make_shared<rt::Quad>(kSize, kSize, 0x7890B0));
    const std::uint32_t colors[] = {0xE04040, 0x40C060, 0x4080E0, 0xE0C040};
    for (int i = 0; i < 4; ++i) {
        auto gem = canvas->addChild(std::make_shared<rt::Quad>(48, 48, colors[i]));
        gem->setPosition(12 + i * 60, 196);
        auto top = canvas->addChild(std::make_shared<rt::Quad>(48, 48, colors[3 - i]));
        top->setPosition(12 + i * 60, 8);
    }
    auto stage = alertStage();
    auto view = canvas->addChild(std::make_shared<StageView>(stage));
    const rt::BitmapData shot = *scene.drawToBitmapData(*canvas);
    canvas->removeFromParent(true);
    ASSERT_EQ(shot.width, std::uint32_t(kSize));
    const auto golden = kSource / "tests/golden";
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        screenshot::GoldenCheck::update("classic_alert", shot, golden);
        return;
    }
    const auto outcome = screenshot::GoldenCheck::check("classic_alert", shot, golden,
                                                        std::filesystem::current_path() / "screenshot-failures");
    EXPECT_TRUE(outcome.matches) << outcome.message << "\n  capture: " << outcome.capture.string()
                                 << "\n  diff: " << outcome.diff.string()
                                 << "\n  (ORVANE_UPDATE_GOLDENS=1 rewrites the golden once a change is meant)";
}
