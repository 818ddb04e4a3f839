// Classic-layer dialogs over a GPU scene, through the window's own classic view, held against their
// goldens: a banner at the bottom and a full-screen view with its title and close square. With
// ORVANE_UPDATE_GOLDENS set, the captures become the goldens.
#include "ClassicGLTest.h"
#include "ScreenshotFiles.h"
#include "orvane/display/Banner.h"
#include "orvane/display/FullScreenView.h"
#include "orvane/display/UIContainer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ClassicDialogScreenshot : public gl_test::ClassicGLTest {
protected:
    void SetUp() override {
        ClassicGLTest::SetUp();
        orvane::UIContainer::resetForTesting();
        orvane::UIContainer::computeRatio(*classic, "PlugIn");
        // A board of coloured cells under the dialogs.
        auto board = stage.addChild(std::make_shared<rt::DisplayObjectContainer>());
        board->addChild(std::make_shared<rt::Quad>(stage.stageWidth(), stage.stageHeight(), 0x35507A));
        const std::uint32_t colors[] = {0xE04040, 0x40C060, 0x4080E0, 0xE0C040, 0xB050D0};
        const double pitch = stage.stageWidth() / 5.4;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 5; ++x) {
                auto cell =
                    board->addChild(std::make_shared<rt::Quad>(pitch * 0.9, pitch * 0.9, colors[(x + 2 * y) % 5]));
                cell->setPosition(pitch * (0.25 + x), pitch * (1 + y));
            }
    }
    void TearDown() override {
        ClassicGLTest::TearDown();
        orvane::UIContainer::resetForTesting();
    }
    void frames(int n = 1) { loop.advance(n * 1000.0 / 60 + 0.001); }
};

} // namespace

TEST_F(ClassicDialogScreenshot, ABannerAtTheBottom) {
    auto banner = std::make_shared<orvane::Banner>();
    banner->addTo(*classic);
    banner->show("Press again to exit.", 3);
    frames(40); // the slide in
    screenshot_assets::expectGolden("ui_banner", read(stage));
    frames(60 * 4); // gone after its time
    EXPECT_EQ(banner->parent(), nullptr);
}

TEST_F(ClassicDialogScreenshot, AFullScreenViewWithItsCloseSquare) {
    auto view = std::make_shared<orvane::FullScreenView>();
    view->title = "Choose a server";
    view->addTo(*classic);
    frames(2);
    screenshot_assets::expectGolden("ui_full_screen_view", read(stage));
}
