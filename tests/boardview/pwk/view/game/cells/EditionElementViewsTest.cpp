// The edition's element skins: which layer skin a layer gets, the ice and waffle layers' plays over
// small skeletons on the manual clock, the ice pop shape's fallback, and the crosshair's loops.
#include "boardview/support/BoardTest.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/HiddenRectangle.h"
#include "match3/model/game/Layer.h"
#include "match3/view/game/cells/VHiddenTest.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/view/game/cells/VCellSelectorPWK.h"
#include "pwk/view/game/cells/VHiddenPopsicle.h"
#include "pwk/view/game/cells/VLayerChocolate.h"
#include "pwk/view/game/cells/VLayerIce.h"
#include "pwk/view/game/cells/VLayerWaffle.h"
#include "pwk/viewcontroller/game/cells/VCCellPWK.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Texture.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/skeleton/AnimationState.h"
#include "runtime/skeleton/AtlasAttachmentLoader.h"
#include "runtime/skeleton/SkeletonReader.h"
#include "runtime/tween/Animatable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace {

using orvane::Value;

// A skeleton with one bone and these empty animations (name, seconds).
std::string skeletonOf(std::initializer_list<std::pair<const char*, double>> animations) {
    std::string list;
    // The comma goes in front of an entry once the list has text, so the first entry gets none and
    // the JSON array stays valid. Names are pasted in without escaping, so a quote or backslash in
    // one would break the document. A pair of "idle_1" and 1 becomes a name "idle_1" with a
    // duration of 1.000000.
    for (const auto& [name, seconds] : animations)
        list += std::string(list.empty() ? "" : ",") + R"({"name": ")" + name + R"(", "duration": )" +
                std::to_string(seconds) + "}";
    return R"({"version": 1, "bones": [{"name": "root"}], "animations": [)" + list + "]}";
}

// The skin over a given skeleton in place of the pack's.
template <class Skin> class Over : public Skin {
public:
    Over(match3::CGameRun& run, std::shared_ptr<const rt::SkeletonData> data) : Skin(run), data_(std::move(data)) {}

protected:
    // The call needs this-> because the base class depends on the template parameter: without it
    // the compiler would look the name up before Skin is known and not find it.
    std::shared_ptr<rt::DisplayObject> createDisplay() override { return this->createAnimationFrom(data_); }

private:
    std::shared_ptr<const rt::SkeletonData> data_;
};

// Shares a 3 by 3 board and the edition's cell view-controller, which the tests use as a factory
// for layer and hidden-shape views.
class EditionElementViewsTest : public board_test::BoardTest {
protected:
    EditionElementViewsTest() {
        // The board comes first, as the view-controller on the next line is built from the run.
        build(board_test::boardDocument(3, 3));
        cells = std::make_shared<pwk::VCCellPWK>(*run);
    }
    // The atlas lists no regions, which is enough here: skeletonOf writes one bone and empty
    // animations, so the reader has no attachment to look up. The small white texture is there
    // because an atlas is built over one.
    std::shared_ptr<const rt::SkeletonData> read(const std::string& json) {
        auto atlas = std::make_shared<rt::TextureAtlas>(
            rt::Texture::fromBitmapData(rt::BitmapCodec::filled(4, 4, 0xFFFFFF, 255), {}, nullptr, renderer),
            std::string_view("<TextureAtlas></TextureAtlas>"));
        rt::AtlasAttachmentLoader loader(atlas);
        return rt::SkeletonReader(loader).read(json);
    }
    // Gives the name of the entry on track 0. A track with nothing on it has no entry, so that
    // case is caught first and shows up as a failed comparison in the test, not as a null
    // dereference.
    static std::string playing(orvane::SkeletalAnimation& skeleton) {
        auto entry = skeleton.state().getCurrent(0);
        return entry ? entry->animation().name() : "";
    }

    std::shared_ptr<pwk::VCCellPWK> cells;
};

TEST_F(EditionElementViewsTest, ALayerGetsChocolateWaffleOrIceBySpreaderAndMatch) {
    // The rows pair the two inputs so that precedence shows: "waffle" with the spreader flag gives
    // chocolate, so the flag is stronger than the match. Without the flag "waffle" gives the
    // waffle skin, while "blue" and "ice" both end at ice.
    struct Case {
        const char* match;
        bool spreader;
        const std::type_info& skin;
    } const cases[] = {{"waffle", true, typeid(pwk::VLayerChocolate)},
                       {"blue", true, typeid(pwk::VLayerChocolate)},
                       {"waffle", false, typeid(pwk::VLayerWaffle)},
                       {"blue", false, typeid(pwk::VLayerIce)},
                       {"ice", false, typeid(pwk::VLayerIce)}};
    for (const Case& c : cases) {
        auto layer = std::make_shared<match3::Layer>("", c.match, 1);
        layer->isSpreader = c.spreader;
        auto view = cells->createVLayer(layer);
        // typeid on the dereferenced view compares the exact runtime class, so a skin derived from
        // the expected one would fail here, unlike with a dynamic_cast.
        EXPECT_EQ(typeid(*view), c.skin) << c.match << " " << c.spreader;
    }
}

TEST_F(EditionElementViewsTest, IcePlaysTheLostLifeAndHidesWhenTheLastEnds) {
    auto layer = std::make_shared<match3::Layer>("", "blue", 3);
    // The three anim lengths differ on purpose for the checks below: the total time of a play then
    // tells which animation was picked, independently of its name.
    auto ice = std::make_shared<Over<pwk::VLayerIce>>(
        *run, read(skeletonOf(
                  {{"idle_3", 1}, {"idle_2", 1}, {"idle_1", 1}, {"anim_3", 0.3}, {"anim_2", 0.4}, {"anim_1", 0.5}})));
    ice->setup(layer, &grid());
    ASSERT_NE(ice->animation, nullptr);
    EXPECT_DOUBLE_EQ(ice->defaultScale, match3::VLayerSkeletal::scale());
    root().addChild(ice->display);
    const struct {
        unsigned livesLeft;
        const char* plays;
        double seconds;
    } hits[] = {{2, "anim_3", 0.3}, {1, "anim_2", 0.4}};
    for (const auto& hit : hits) {
        // The lives are lowered before the play is asked for, since the skin works out the
        // animation from what is left: 2 lives left plays anim_3, the life just lost, and 1 left
        // plays anim_2.
        layer->lives = hit.livesLeft;
        auto peel = ice->playPeel();
        ASSERT_NE(peel, nullptr) << hit.plays;
        EXPECT_NEAR(peel->totalTime(), hit.seconds, 1e-6);
        EXPECT_EQ(playing(*ice->animation), hit.plays);
        // Runs 100 ms past the end of the animation, for example 400 ms for the 0.3 s one, so the
        // next hit starts with the last play over.
        loop.advance(hit.seconds * 1000 + 100);
    }
    layer->lives = 0;
    auto death = ice->playDeath();
    ASSERT_NE(death, nullptr);
    EXPECT_EQ(playing(*ice->animation), "anim_1");
    EXPECT_NEAR(death->totalTime(), 0.5, 1e-6);
    // At 400 ms the 0.5 s animation is still running and the ice must show. The next 200 ms bring
    // the clock to 600 ms, past the end, and the display is hidden by then.
    loop.advance(400);
    EXPECT_TRUE(ice->display->visible());
    loop.advance(200);
    EXPECT_FALSE(ice->display->visible());
}

TEST_F(EditionElementViewsTest, IceWithoutTheAnimationHidesAtOnceWithNothingToWaitOn) {
    auto layer = std::make_shared<match3::Layer>("", "blue", 1);
    // The skeleton has an idle loop but no anim_1, the one a last lost life would ask for.
    auto ice = std::make_shared<Over<pwk::VLayerIce>>(*run, read(skeletonOf({{"idle_1", 1}})));
    ice->setup(layer, &grid());
    layer->lives = 0;
    // A null result tells the caller there is no play to wait for, so the hiding has to be done by
    // the time the call returns; the clock is not advanced before the check.
    EXPECT_EQ(ice->playDeath(), nullptr);
    EXPECT_FALSE(ice->display->visible());
    EXPECT_EQ(ice->playPeel(), nullptr);
}

TEST_F(EditionElementViewsTest, WafflePlaysAnimThenShrinksAway) {
    auto layer = std::make_shared<match3::Layer>("", "waffle", 2);
    // The waffle's play is called plain "anim", with no life number, unlike the numbered ones of
    // the ice.
    auto waffle = std::make_shared<Over<pwk::VLayerWaffle>>(
        *run, read(skeletonOf({{"idle_2", 1}, {"idle_1", 1}, {"anim", 0.4}})));
    waffle->setup(layer, &grid());
    root().addChild(waffle->display);
    layer->lives = 1;
    auto peel = waffle->playPeel();
    ASSERT_NE(peel, nullptr);
    EXPECT_EQ(playing(*waffle->animation), "anim");
    EXPECT_NEAR(peel->totalTime(), 0.4, 1e-6);
    // Lets the 0.4 s peel finish before the death starts, so the two do not overlap on the same
    // display.
    loop.advance(500);
    layer->lives = 0;
    auto death = waffle->playDeath();
    // The death lasts 0.3 s and not the 0.4 s of "anim", so its length does not come from the
    // skeleton. It shrinks the display, and after 400 ms the scale is exactly 0.
    EXPECT_DOUBLE_EQ(death->totalTime(), 0.3);
    loop.advance(400);
    EXPECT_EQ(waffle->display->scaleX(), 0);
}

TEST_F(EditionElementViewsTest, AnIcePopOfAnUnknownSizeIsLoggedAndDrawnAsSquares) {
    // Three cells wide and one high is not among the sizes with an ice pop picture, which sends
    // the view to its fallback.
    match3::HiddenRectangle odd(3, 1);
    odd.reference = {0, 0};
    odd.cells = {grid().getCell(0, 0), grid().getCell(1, 0), grid().getCell(2, 0)};
    // Drops what the setup has logged, so that the count of one below belongs to this
    // createVHidden call.
    lines.clear();
    auto view = cells->createVHidden(odd);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(logCount("VHiddenPopsicle: unknown dimensions"), 1u);
    auto* squares = dynamic_cast<rt::DisplayObjectContainer*>(view->display.get());
    ASSERT_NE(squares, nullptr);
    // One square for each of the three cells of the shape.
    EXPECT_EQ(squares->numChildren(), 3);
    EXPECT_EQ(pwk::VHiddenPopsicle::textureName(1, 2), "hidden_icepop_yellow");
    EXPECT_EQ(pwk::VHiddenPopsicle::textureName(2, 3), "hidden_icepop_green");
    EXPECT_EQ(pwk::VHiddenPopsicle::textureName(2, 2), "hidden_icepop_red");
    // The order of the two sides matters: (2, 3) has the green picture, but (3, 2) does not share
    // it.
    EXPECT_EQ(pwk::VHiddenPopsicle::textureName(3, 2), "");
}

// The crosshair over a given skeleton in place of the booster pack's.
class TestCrosshair : public pwk::VCellSelectorPWK {
public:
    TestCrosshair(match3::CGameRun& run, std::shared_ptr<const rt::SkeletonData> data)
        : VCellSelectorPWK(run), data_(std::move(data)) {}

protected:
    // Stores the animation in the inherited skeleton member as well as returning it, because
    // playShow switches the loop through that member and the test reads it too. The mono loop is
    // started here, so it is already running when the first playShow comes.
    std::shared_ptr<rt::DisplayObject> createIcon() override {
        auto asset = std::make_shared<orvane::SkeletalAsset>(std::string(), data_, std::nullopt);
        skeleton = std::make_shared<orvane::SkeletalAnimation>(asset, nullptr);
        skeleton->setEnabled(true);
        skeleton->play("target_mono", true);
        return skeleton;
    }

private:
    std::shared_ptr<const rt::SkeletonData> data_;
};

TEST_F(EditionElementViewsTest, TheCrosshairSwitchesItsLoopOnlyOnANewKnownMode) {
    auto selector = std::make_shared<TestCrosshair>(
        *run, read(skeletonOf({{"target_mono", 1}, {"target_vertical", 1}, {"target_horizontal", 1}})));
    root().addChild(selector);
    selector->setup(vgrid.get(), grid().getCell(1, 1), 0);
    selector->playShow();
    // The entry itself is kept, not just its name: a loop restarted under the same name would be a
    // different entry, and the pointer comparison below would catch it.
    auto first = selector->skeleton->state().getCurrent(0);
    EXPECT_EQ(playing(*selector->skeleton), "target_mono");
    selector->mode = 0;
    selector->playShow();
    EXPECT_EQ(selector->skeleton->state().getCurrent(0), first) << "the same mode keeps its loop";
    selector->mode = 1;
    selector->playShow();
    EXPECT_EQ(playing(*selector->skeleton), "target_vertical");
    // Mode 7 has no loop. The vertical one goes on playing, yet skeletonMode takes the new value,
    // so it holds the last mode seen and not the mode of the loop on screen.
    selector->mode = 7;
    selector->playShow();
    EXPECT_EQ(playing(*selector->skeleton), "target_vertical");
    EXPECT_EQ(selector->skeletonMode, 7u);
    // A known mode after the unknown one switches again, so mode 7 has not blocked later changes.
    selector->mode = 2;
    selector->playShow();
    EXPECT_EQ(playing(*selector->skeleton), "target_horizontal");
    selector->removeFromParent();
    selector->dispose();
}

} // namespace
