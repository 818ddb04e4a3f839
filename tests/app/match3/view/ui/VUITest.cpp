// The HUD within the device's safe area, and its coin badge over two dialogs: a booster purchase
// whose short balance opens a shop dialog over it, then both closed. The badge stays above the
// overlay while any lifting dialog is in front and comes back to the HUD after the last one.
#include "match3/view/ui/VUI.h"

#include "app/support/MainScreenAppTest.h"
#include "common/PromiseOutcome.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/player/CPremiumLedger.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/model/player/Player.h"
#include "match3/view/player/VBoosterPurchaseDialog.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/view/ui/VLives.h"
#include "match3/view/ui/VPremium.h"
#include "match3/viewcontroller/VCMain.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using match3::VUI;
using testing_support::watch;

// The coin shop as a dialog that lifts the coin badge while in front, as the shop screen does.
class DialogShop : public match3::CPremiumLedger {
public:
    DialogShop(match3::CMain* cmain, std::shared_ptr<orvane::VMiniGameDialog>& shown)
        : CPremiumLedger(cmain), app_(cmain), shown_(shown) {}
    orvane::Promise<void> showPayments() override {
        auto* host = dynamic_cast<orvane::MiniGameUI*>(app_->ui.get());
        auto dialog = match3::Match3Theme::of(*app_)->createDialog<orvane::VMiniGameDialog>();
        match3::CMain* app = app_;
        dialog->signalForeground.add([app] { app->vcmain().vui()->showPremiumFront(); });
        dialog->signalBackground.add([app] { app->vcmain().vui()->showPremiumBack(); });
        dialog->resize(600, 600);
        shown_ = dialog;
        return host->showDialog(dialog, true).then([](const std::shared_ptr<orvane::VMiniGameDialog>&) {});
    }

private:
    match3::CMain* app_;
    std::shared_ptr<orvane::VMiniGameDialog>& shown_;
};

class VUITest : public main_testing::MainScreenAppTest {
protected:
    VUITest() {
        auto adjust = adjustFactories;
        adjustFactories = [this, adjust](match3::CMainFactories& f) {
            adjust(f);
            f.payments = [this](match3::CMain& made) { return std::make_shared<DialogShop>(&made, shop); };
        };
    }
    // Where the coin badge is: "hud Y" or "modal Y".
    std::string badge() {
        const auto& premium = hud().premium;
        if (premium->parent() == &hud())
            return "hud " + std::to_string(static_cast<int>(premium->y()));
        if (premium->parent() == ui().root()->layerModal.get())
            return "modal " + std::to_string(static_cast<int>(premium->y()));
        return "elsewhere";
    }

    std::shared_ptr<orvane::VMiniGameDialog> shop;
};

TEST_F(VUITest, TheHudFillsTheSafeAreaWithItsBadgesAndButtonsInTheirCorners) {
    safeArea.paddingT = 80;
    safeArea.paddingB = 40;
    start();
    // Over the track view, under the dialogue overlay.
    ASSERT_EQ(ui().root()->layerViews->getChildIndex(&hud()), 1);
    const double width = ui().width(), height = ui().height();
    EXPECT_EQ(hud().y(), 80);
    EXPECT_EQ(hud().h(), height - 120);
    EXPECT_EQ(hud().premium->x(), 50);
    EXPECT_EQ(hud().premium->y(), 50);
    EXPECT_EQ(hud().lives->x(), 50 + hud().premium->w() + 30);
    EXPECT_EQ(hud().lives->y(), 50);
    EXPECT_EQ(hud().play->x() + hud().play->w(), width - 50);
    EXPECT_EQ(hud().play->y() + hud().play->h(), height - 120 - 50);
    EXPECT_EQ(hud().options->x() + hud().options->w(), width - 50);
    EXPECT_EQ(hud().options->y(), 50);
    EXPECT_EQ(hud().getChildIndex(hud().premium.get()), 1);
    app->member->me()->setPremium(1234);
    app->player->signalChanged.dispatch();
    EXPECT_EQ(hud().premium->textLabel(), "1234");
}

TEST_F(VUITest, TheCoinBadgeStaysInFrontThroughAPurchaseAndTheShopOverIt) {
    safeArea.paddingT = 80;
    safeArea.paddingB = 40;
    start();
    EXPECT_EQ(badge(), "hud 50");

    auto bomb = booster("bomb");
    auto bought = watch(vcboosters().purchaseBooster(bomb, match3::PackOfBoosters(bomb, 3, 500)));
    playOut();
    const auto purchase = top<match3::VBoosterPurchaseDialog>();
    ASSERT_TRUE(purchase);
    EXPECT_EQ(badge(), "modal 130");

    // Too few coins: the shop comes over the purchase.
    tap(*purchase->purchase);
    playOut();
    ASSERT_TRUE(shop);
    EXPECT_EQ(topDialog(), shop);
    EXPECT_EQ(badge(), "modal 130");

    shop->closeByUser();
    playOut();
    EXPECT_EQ(topDialog(), purchase);
    EXPECT_EQ(badge(), "modal 130");

    purchase->closeByUser();
    playOut();
    EXPECT_FALSE(topDialog());
    EXPECT_EQ(badge(), "hud 50");
    EXPECT_EQ(hud().getChildIndex(hud().premium.get()), 1);
    ASSERT_TRUE(bought->reason);
    EXPECT_EQ(bought->reason->toString(), "cancelled");

    // The next dialog's lift may come before the last one's drop; the options button, out of reach
    // under the overlay, is hidden while the badge is lifted.
    EXPECT_TRUE(hud().options->visible());
    hud().showPremiumFront();
    EXPECT_FALSE(hud().options->visible());
    hud().showPremiumFront();
    hud().showPremiumBack();
    EXPECT_EQ(badge(), "modal 130");
    EXPECT_FALSE(hud().options->visible());
    hud().showPremiumBack();
    EXPECT_EQ(badge(), "hud 50");
    EXPECT_TRUE(hud().options->visible());
    // A drop without a lift changes nothing.
    hud().showPremiumBack();
    hud().showPremiumFront();
    EXPECT_EQ(badge(), "modal 130");
}

} // namespace
