// The friend picker on a phone of 540 × 960 with the base theme, drawn by the GL renderer and held
// against its golden: ten friends, one of them unticked, and a search text that hides two. With
// ORVANE_UPDATE_GOLDENS set, the capture becomes the golden.
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "ShellGame.h"
#include "orvane/minigames/community/MiniGameCommunityViews.h"
#include "orvane/minigames/facebook/view/VMiniGameFacebookFriendsDialog.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/MiniGameViewMakers.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/multiplatform/facebook/FacebookFriend.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/InfiniteTiledList.h"
#include "orvane/scene/text/Input.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/Quad.h"
#include "shellui/support/TestUi.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SocialScreenshot, TheFriendPickerWithOneFriendUntickedAndASearch) {
    gl_test::withShellGame(
        [&](shellui_testing::UiGame& game, testing_support::ManualLoop& loop) {
            orvane::MiniGameCommunityViews::install();
            auto& ui = *game.shellUi;
            ui.root()->layerViews->addChild(std::make_shared<rt::Quad>(ui.width(), ui.height(), 0x3A6EA5));

            const char* names[] = {"Ann Lee",  "Bob Stone", "Anna Bell", "Carl Ray",  "Dianne Fox",
                                   "Eve Moss", "Finn Hale", "Gus Ward",  "Hana Cole", "Ivan Wolf"};
            orvane::VMiniGameFacebookFriendsDialog::Setup setup;
            for (int i = 0; i < 10; ++i)
                setup.items.emplace_back(orvane::Value{{"uid", std::to_string(i + 1)}, {"name", names[i]}});
            auto picker = std::dynamic_pointer_cast<orvane::community::VMiniGameFacebookFriendsDialog>(
                ui.theme()->createFacebookFriendsDialog());
            ASSERT_TRUE(picker);
            picker->setupFriends(setup);
            ui.showDialog(picker, true).done();
            loop.advance(1000);
            // Carl unticked, then a search that hides Bob and Eve.
            picker->list->setSelectedIndices({0, 1, 2, 4, 5, 6, 7, 8, 9});
            picker->input->setText("a");
            picker->input->signalChange().dispatch();
            loop.advance(500);
            ASSERT_EQ(picker->shown().size(), 8u);
            ASSERT_EQ(picker->submit->textLabel().value_or(""), "Send (9)");

            const rt::BitmapData shot = *game.scene->instance()->drawToBitmapData(*game.scene->instance()->stage());
            ASSERT_EQ(shot.width, 540u);
            ASSERT_EQ(shot.height, 960u);
            screenshot_assets::expectGolden("social_friends", shot);
            ui.hideAllDialogs();
            loop.advance(500);
        },
        {{640, 1136}});
    orvane::MiniGameTheme::viewMakers() = orvane::MiniGameViewMakers::plain();
}

} // namespace
