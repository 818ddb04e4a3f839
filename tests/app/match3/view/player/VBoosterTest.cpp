// Booster buttons in both skins, tapped as the level preview wires them (toggle, or buy at 0): the
// badge follows the booster's count and switch, and the edition's backgrounds differ between the
// preview and the board's row.
#include "match3/view/player/VBooster.h"

#include "app/support/BoosterAppTest.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/player/CPlayerBoosters.h"
#include "match3/model/player/Booster.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/controls/ButtonBackgroundImage.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "pwk/view/player/VBoosterPWK.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using booster_testing::BoosterAppTest;
using match3::Booster;
using match3::VBooster;

// Logging in comes first, in the constructor, so each test starts with the logged-in app behind
// its buttons and boosters.
class VBoosterTest : public BoosterAppTest {
protected:
    VBoosterTest() { logIn(); }

    // The edition's button is built directly, the plain one through the view controller, and both
    // get the same click function. It captures the fixture, so a button must not be tapped after
    // the fixture is gone.
    std::shared_ptr<VBooster> button(bool edition, bool ingame, const std::shared_ptr<Booster>& shown) {
        VBooster::Data data;
        data.clickFn = [this](const std::shared_ptr<Booster>& b) { return cboosters().toggleOrPurchaseBooster(b); };
        std::shared_ptr<VBooster> made;
        if (edition) {
            made = std::make_shared<pwk::VBoosterPWK>(app.get(), ingame);
            // The booster has to be in the data before setup; createVBooster takes it as its own
            // argument instead.
            data.booster = shown;
            made->setup(data);
        } else {
            made = vcboosters().createVBooster(shown, ingame, data);
        }
        ui().root()->layerViews->addChild(made);
        made->setPosition(100, 300);
        return made;
    }
    // The plain skin: the label and the switch; the edition's: the badge and what it shows.
    std::string look(const VBooster& shown) {
        // Gives the look as one string, so a single comparison covers badge, icon, label and
        // switch. Hidden parts are left out: "blue check on" means a blue badge, a visible check
        // icon, no label and a selected button.
        std::string out;
        if (const auto* pwk = dynamic_cast<const pwk::VBoosterPWK*>(&shown)) {
            const auto badge = std::dynamic_pointer_cast<orvane::Image>(shown.labelBackground);
            out = name(badge ? badge->texture() : nullptr);
            if (pwk->labelIcon->visible())
                out += " " + name(pwk->labelIcon->texture());
            if (shown.label()->visible())
                out += " " + shown.label()->text();
        } else {
            out = shown.label()->text();
        }
        return out + (shown.selected() ? " on" : "");
    }
    // Finds a texture by pointer among the known assets and returns what follows the last
    // underscore: "booster_quantity_brown" gives "brown". No texture gives "none", one outside the
    // list "?".
    std::string name(const std::shared_ptr<rt::Texture>& texture) {
        for (const char* known :
             {"booster_quantity_brown", "booster_quantity_blue", "booster_quantity_green", "booster_quantity_add",
              "booster_quantity_check", "button_booster_wood_up", "button_booster_wood_down", "button_booster_white_up",
              "button_booster_white_down", "button_booster_blue_up"})
            if (texture && texture == app->cassets->getMainTexture(known))
                return std::string(known).substr(std::string(known).rfind('_') + 1);
        return texture ? "?" : "none";
    }
    // A tap, then time for the click's lock to end.
    void press(const VBooster& shown) {
        tap(shown);
        // Without this wait a second press could fall within the lock and leave the switch as it
        // was.
        advance(600);
    }
};

TEST_F(VBoosterTest, TheBadgeFollowsTheCountAndTheSwitchInBothSkins) {
    struct Skin {
        bool edition;
        const char* held;     // 2 held, off
        const char* selected; // tapped once
        const char* empty;    // 0 held
    };
    // Both skins go through the same steps; only the expected looks differ. Plain shows the state
    // in its label alone, the edition by badge colour and icon.
    const Skin skins[] = {{false, "2", "Y on", "+"}, {true, "brown 2", "blue check on", "green add"}};
    for (const Skin& skin : skins) {
        SCOPED_TRACE(skin.edition ? "edition skin" : "plain skin");
        const auto duo = booster("duo");
        // Count and switch are set afresh, so a pass does not depend on the 4 that the previous
        // one ends with.
        duo->setQuantity(2);
        duo->setSelected(false);
        const auto shown = button(skin.edition, false, duo);
        EXPECT_EQ(look(*shown), skin.held);
        press(*shown);
        EXPECT_TRUE(duo->selected());
        EXPECT_EQ(look(*shown), skin.selected);
        press(*shown);
        EXPECT_FALSE(duo->selected());
        EXPECT_EQ(look(*shown), skin.held);

        // Switched on, then used up: the add badge, and off.
        press(*shown);
        ASSERT_TRUE(duo->selected());
        duo->setQuantity(0);
        // The test dispatches the change itself, as the button refreshes on this signal.
        duo->signalChanged.dispatch();
        EXPECT_FALSE(duo->selected());
        EXPECT_EQ(look(*shown), skin.empty);

        // Cleaned up, it no longer follows the booster.
        shown->cleanup();
        // A button still listening would now show 4, so an unchanged look proves the cleanup cut
        // the link.
        duo->setQuantity(4);
        duo->signalChanged.dispatch();
        EXPECT_EQ(look(*shown), skin.empty);
        shown->dispose();
    }
}

TEST_F(VBoosterTest, EditionBackgroundsDifferBetweenThePreviewAndTheBoardsRow) {
    const auto flies = booster("flies");
    flies->setQuantity(1);
    const auto preview = button(true, false, flies);
    const auto row = button(true, true, flies);
    const auto previewBack = std::dynamic_pointer_cast<orvane::ButtonBackgroundImage>(preview->background());
    const auto rowBack = std::dynamic_pointer_cast<orvane::ButtonBackgroundImage>(row->background());
    ASSERT_TRUE(previewBack && rowBack);
    // Only the endings are compared here: the white and the blue picture both shorten to "up", so
    // the colours need the pointer checks below.
    EXPECT_EQ(name(previewBack->up()) + " " + name(previewBack->down()) + " " + name(previewBack->selected()),
              "up down up");
    EXPECT_EQ(previewBack->up(), app->cassets->getMainTexture("button_booster_white_up"));
    EXPECT_EQ(previewBack->selected(), app->cassets->getMainTexture("button_booster_blue_up"));
    EXPECT_FALSE(previewBack->disabled());
    EXPECT_EQ(rowBack->up(), app->cassets->getMainTexture("button_booster_wood_up"));
    EXPECT_EQ(rowBack->down(), app->cassets->getMainTexture("button_booster_wood_down"));
    // Unlike the preview, the row has no picture of its own for the selected state.
    EXPECT_FALSE(rowBack->selected());
    EXPECT_EQ(preview->w(), 180);
    EXPECT_EQ(preview->h(), 180);

    // Placed as the badge's rules say: 20 left and 20 down of the bottom-left corner.
    const auto badge = preview->labelBackground;
    EXPECT_EQ(badge->x(), -20);
    // The bottom edge is checked rather than y, so the expectation holds for a badge of another
    // height.
    EXPECT_EQ(badge->y() + badge->height(), 180 + 20);
    // Half of the 180 button, so the icon's position is the centre.
    EXPECT_EQ(preview->boosterIcon->x(), 90);
    EXPECT_EQ(preview->boosterIcon->y(), 90);

    const auto plain = button(false, false, flies);
    EXPECT_EQ(plain->w(), 150);
    EXPECT_EQ(plain->labelBackground->x(), 0);
    EXPECT_EQ(plain->labelBackground->y(), 100);
    // The label shares its background's position, 100 down, where the edition moves its badge
    // outside the button.
    EXPECT_EQ(plain->label()->x(), 0);
    EXPECT_EQ(plain->label()->y(), 100);
}

} // namespace
