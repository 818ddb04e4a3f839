// The countdown views over ticking gems: the engine's plain one and the edition's stopwatch, made
// with their gem views, in step with the property from their set-up until they are disposed.
#include "boardview/support/BoardTest.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeWrapper.h"
#include "match3/model/levels/Level.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/view/game/gems/match3/VGemMatch3TestWrapper.h"
#include "match3/view/game/gems/properties/VPropertyTicking.h"
#include "match3/view/game/gems/properties/VPropertyTickingTest.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/gems/VCGemMatch3.h"
#include "orvane/scene/text/Text.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/view/game/gems/properties/VPropertyTickingStopWatch.h"
#include "pwk/viewcontroller/game/gems/VCGemPWK.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using match3::Gem;
using match3::PropertyTicking;
using match3::VGem;

// The stopwatch as its drawing left it, before the set-up wrote the count.
class WatchedStopWatch : public pwk::VPropertyTickingStopWatch {
public:
    using VPropertyTickingStopWatch::VPropertyTickingStopWatch;
    // Kept apart from the label because setup overwrites the label's text straight after the
    // drawing.
    std::string drawn;

protected:
    // The base call comes first since it makes the label. Setup writes the count only later, so
    // the text copied here is the drawing's own.
    void addDisplay() override {
        VPropertyTickingStopWatch::addDisplay();
        drawn = label->text();
    }
};

// Shows a small board through whichever gem registry a test names, then makes extra gem views by
// hand. Properties are added after open(), when the board's own views already exist, so the tests
// look at views fresh from createVGem and recycle them at the end.
class PropertyViewsTest : public board_test::BoardTest {
protected:
    // Held by the base type so that either registry fits.
    std::shared_ptr<match3::VCGem> gems;

    // The registry is the only thing that differs between the two kinds of board. The seed and the
    // level document come before init, and the grid it makes is passed on to the view. A second
    // call replaces vgrid, so an earlier one has to be disposed first.
    template <class VC> void open() {
        run = std::make_shared<pwk::CGameRunnerPWK>();
        run->random().seed(3);
        game = std::make_shared<match3::Game>();
        game->level->levelData = board_test::boardDocument(4, 4);
        run->init(main, game);
        gems = std::make_shared<VC>(*run);
        run->vcgem = gems;
        vccell = std::make_shared<board_test::TestVCCell>(*run, journal);
        vgrid = std::make_shared<match3::VGrid>(*run);
        root().addChild(vgrid);
        vgrid->setup({run.get(), game, game->grid.get(), nullptr, gems.get(), vccell.get()});
    }
    Gem& gemAt(unsigned x, unsigned y) { return *grid().getCell(x, y)->gem; }
    // The countdown view on top of the gem view.
    static match3::VPropertyTicking* countdownOf(VGem& view) {
        // Looks only at the last child, where the countdown is added, and gives null if that is
        // something else. The view must have at least one child.
        return dynamic_cast<match3::VPropertyTicking*>(view.getChildAt(view.numChildren() - 1).get());
    }
    // Must run before createVGem, because the countdown is made along with the gem view. The
    // property is returned so that a test can change its lives later.
    std::shared_ptr<PropertyTicking> tick(Gem& gem, std::int32_t lives) {
        auto ticking = std::make_shared<PropertyTicking>(lives);
        gem.addProperty(ticking);
        return ticking;
    }
};

TEST_F(PropertyViewsTest, TheStopWatchStandsDownRightAndShowsTheLivesAfterItsQuestionMark) {
    open<pwk::VCGemPWK>();
    auto ticking = std::make_shared<PropertyTicking>(0);
    auto watch = std::make_shared<WatchedStopWatch>(*run);
    watch->setup(ticking);
    // The drawing leaves a question mark and setup then replaces it with the property's count,
    // here 0.
    EXPECT_EQ(watch->drawn, "?");
    // Positive offsets on both axes put it to the right of and below the gem's centre; 22.8 is a
    // fifth of a 114-pixel cell.
    EXPECT_NEAR(watch->x(), 22.8, 1e-9);
    EXPECT_NEAR(watch->y(), 22.8, 1e-9);
    EXPECT_EQ(watch->label->text(), "0");
    EXPECT_TRUE(watch->visible()) << "0 does not hide it";
    EXPECT_TRUE(watch->label->format().bold());
    EXPECT_DOUBLE_EQ(watch->label->format().size(), 48);
    EXPECT_NEAR(watch->label->x(), -7, 1e-9);
    EXPECT_NEAR(watch->label->y(), 7, 1e-9);
    // The watch was not added to any parent, so it is disposed by hand.
    watch->dispose();
}

TEST_F(PropertyViewsTest, EachRegistryMakesItsCountdownWithTheGemView) {
    for (const bool edition : {false, true}) {
        SCOPED_TRACE(edition ? "edition" : "engine");
        // False on the first pass. On the second, the engine's board has to leave the scene before
        // open() puts the edition's in its place.
        if (vgrid) {
            vgrid->removeFromParent();
            vgrid->dispose();
            vgrid.reset();
        }
        if (edition)
            open<pwk::VCGemPWK>();
        else
            open<match3::VCGemMatch3>();
        Gem& gem = gemAt(0, 0);
        tick(gem, 3);
        auto view = gems->createVGem(gem);
        match3::VPropertyTicking* countdown = countdownOf(*view);
        ASSERT_NE(countdown, nullptr);
        // The two casts are checked against opposite values, so each registry must make its own
        // kind and not the other's.
        EXPECT_EQ(dynamic_cast<pwk::VPropertyTickingStopWatch*>(countdown) != nullptr, edition);
        EXPECT_EQ(dynamic_cast<match3::VPropertyTickingTest*>(countdown) != nullptr, !edition);
        EXPECT_EQ(countdown->label->text(), "3");
        gems->recycleVGem(view);
    }
}

TEST_F(PropertyViewsTest, ADefuseUpdatesEveryCountdownAtOnce) {
    open<match3::VCGemMatch3>();
    std::vector<std::shared_ptr<PropertyTicking>> counts;
    std::vector<std::shared_ptr<VGem>> views;
    for (unsigned x = 0; x < 3; ++x) {
        counts.push_back(tick(gemAt(x, 1), 1));
        views.push_back(gems->createVGem(gemAt(x, 1)));
    }
    // All three counts change before any label is read. Lives are plain data, so the dispatch is
    // what carries 1 + 5 = 6 to the view.
    for (const auto& count : counts) {
        count->lives += 5;
        count->signalLivesChanged.dispatch();
    }
    for (const auto& view : views) {
        EXPECT_EQ(countdownOf(*view)->label->text(), "6");
        gems->recycleVGem(view);
    }
}

TEST_F(PropertyViewsTest, AWrappedGemShowsItsOwnCountdownInsideTheWrapper) {
    open<match3::VCGemMatch3>();
    Gem& wrapper = gemAt(2, 2);
    // The inner gem has no cell on the board; the wrapper reaches it through the spawn set below.
    auto inner = std::make_shared<Gem>();
    inner->type = std::make_shared<match3::Type>("t", "red");
    tick(*inner, 4);
    wrapper.type = std::make_shared<match3::TypeWrapper>(inner->type, "m");
    wrapper.respawn = std::make_shared<match3::Spawn>(inner);
    auto view = std::dynamic_pointer_cast<match3::VGemMatch3TestWrapper>(gems->createVGem(wrapper));
    ASSERT_NE(view, nullptr);
    // The wrapper's display is itself a gem view, the one made for the inner gem, and the
    // countdown hangs on that.
    auto* held = dynamic_cast<VGem*>(view->display.get());
    ASSERT_NE(held, nullptr);
    ASSERT_NE(countdownOf(*held), nullptr);
    EXPECT_EQ(countdownOf(*held)->label->text(), "4");
    EXPECT_EQ(countdownOf(*view), nullptr) << "the wrapper has no countdown of its own";
    gems->recycleVGem(view);
}

TEST_F(PropertyViewsTest, ADisposedCountdownIsNoLongerTouchedByItsProperty) {
    open<match3::VCGemMatch3>();
    Gem& gem = gemAt(1, 1);
    auto count = tick(gem, 2);
    auto view = gems->createVGem(gem);
    // Holding the label keeps it readable after its view is gone, so a late write to it would
    // show.
    std::shared_ptr<orvane::Text> label = countdownOf(*view)->label;
    gems->recycleVGem(view);
    // Drops the test's own hold on the view before the property changes.
    view.reset();
    count->lives = 1;
    count->signalLivesChanged.dispatch();
    // The label still shows the 2 from setup although lives is now 1, and the empty listener list
    // shows that the countdown unsubscribed when its view was recycled.
    EXPECT_EQ(label->text(), "2");
    EXPECT_EQ(count->signalLivesChanged.numListeners(), 0u);
}

} // namespace
