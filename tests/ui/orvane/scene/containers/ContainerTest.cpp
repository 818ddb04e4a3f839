/*
 * Checks how containers report and store sizes, take named properties from a record, clean up and
 * map bounds, and how the spacing helpers compute positions and scales from those sizes. Explicit
 * and measured sizes are the common thread: a container answers with its explicit size when it has
 * one, and the placement and fitting helpers use that answer. The property tests go through a
 * small derived view whose setter table extends the container's own. Most spacing rules are
 * checked as tables of inputs and expected numbers, computed on plain objects without a running
 * loop.
 */
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/containers/Spacing.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

using orvane::Container;
using orvane::SetterTable;
using orvane::Spacing;
using orvane::Value;

namespace {

// A view with a property of its own beside the inherited ones, counting its clean-ups.
class TitledView : public Container {
public:
    std::string title;
    int cleanups = 0;

    // The base clean-up must still run after the count, since the override replaces it.
    void cleanup() override {
        ++cleanups;
        Container::cleanup();
    }
    // The table starts as a copy of the base table and gains one field, so inherited names such as
    // "w" and "alpha" keep working. As a local static it is built once, on first use.
    static const SetterTable<TitledView>& setters() {
        static const SetterTable<TitledView> table =
            SetterTable<TitledView>(Container::setters()).field("title", &TitledView::title);
        return table;
    }

protected:
    // The override hands the name to this class's own table. With only the base one, "title" would
    // not be found and would merely stay in the stored record.
    bool setProperty(std::string_view name, const Value& value) override { return setters().apply(*this, name, value); }
};

std::shared_ptr<rt::Quad> quadAt(double x, double y, double w, double h) {
    auto q = std::make_shared<rt::Quad>(w, h);
    q->setPosition(x, y);
    return q;
}

} // namespace

TEST(Container, ExplicitSizeOverridesTheMeasuredOneUntilMinusOne) {
    Container c;
    EXPECT_EQ(c.w(), 0);
    EXPECT_EQ(c.h(), 0);
    c.addChild(std::make_shared<rt::Quad>(120, 80));
    // The measured width includes the scale, 120 × 2 = 240, while the explicit 300 set below is
    // returned unscaled. Width and height are independent: h stays at the measured 160.
    c.setScale(2);
    EXPECT_EQ(c.w(), 240);
    c.setW(300);
    EXPECT_EQ(c.w(), 300);
    EXPECT_EQ(c.h(), 160);
    c.setW(-1);
    EXPECT_EQ(c.w(), 240);
    c.setH(-2); // only -1 means "measured"
    EXPECT_EQ(c.h(), -2);
}

TEST(Container, StaticSizesScalePlainObjectsAndOnlyStoreOnContainers) {
    auto q = std::make_shared<rt::Quad>(100, 50);
    q->setScale(0.5);
    EXPECT_EQ(Container::getWidth(*q), 50);
    // A plain object has no stored width, so its scale is recomputed as 200 / 100 = 2, replacing
    // the 0.5 from before.
    Container::setWidth(*q, 200);
    EXPECT_EQ(q->scaleX(), 2);

    auto c = std::make_shared<Container>();
    c->addChild(std::make_shared<rt::Quad>(100, 50));
    // On a container the size is only remembered. Scale and measured width stay at 1 and 100, and
    // getWidth reports the stored 200.
    Container::setWidth(*c, 200);
    Container::setHeight(*c, 10);
    EXPECT_EQ(c->scaleX(), 1);
    EXPECT_EQ(c->width(), 100);
    EXPECT_EQ(Container::getWidth(*c), 200);
    EXPECT_EQ(Container::getHeight(*c), 10);
}

TEST(Container, SetupAppliesNamedPropertiesOfTheViewAndItsBases) {
    TitledView v;
    // Alpha comes as a string and is converted to the number 0.5. The name no setter knows changes
    // no property but can still be read from data().
    v.setup(Value{{"title", "Shop"}, {"w", 320}, {"x", 12.5}, {"alpha", "0.5"}, {"visible", false}, {"unknown", 1}});
    EXPECT_EQ(v.title, "Shop");
    EXPECT_EQ(v.w(), 320);
    EXPECT_EQ(v.x(), 12.5);
    EXPECT_EQ(v.alpha(), 0.5);
    EXPECT_FALSE(v.visible());
    EXPECT_EQ(v.data()["unknown"], 1);

    // A record naming nothing of the view is stored and changes nothing else.
    TitledView plain;
    plain.setup(Value{{"nothing", true}});
    EXPECT_EQ(plain.data(), (Value{{"nothing", true}}));
    EXPECT_EQ(plain.title, "");
    EXPECT_EQ(plain.x(), 0);
    EXPECT_TRUE(plain.visible());
}

TEST(Container, SetupRefusesANonObjectAndKeepsTheRecordBefore) {
    Container c;
    c.setup(Value{{"w", 10}});
    // The array is refused before the stored record is replaced, so the record from the first
    // setup is still there.
    EXPECT_THROW(c.setup(Value::array({1, 2})), std::logic_error);
    EXPECT_EQ(c.data(), (Value{{"w", 10}}));
    // Null is accepted and clears the record, yet properties applied earlier keep their values: w
    // stays 10.
    c.setup(nullptr);
    EXPECT_TRUE(c.data().is_null());
    EXPECT_EQ(c.w(), 10);
    // Re-applying its own record works although it replaces data on the way.
    c.setup(Value{{"w", 40}});
    // Moving w away from 40 makes the re-applied record visible in the check.
    c.setW(5);
    c.setup(c.data());
    EXPECT_EQ(c.w(), 40);
}

TEST(Container, DisposeCleansUpOnceMoreAndDisposesChildren) {
    auto parent = std::make_shared<TitledView>();
    auto child = parent->addChild(std::make_shared<TitledView>());
    parent->setup(Value{{"title", "a"}});
    parent->cleanup();
    parent->dispose();
    // The parent counts the explicit call and the one made by dispose. The child counts only the
    // latter, so cleaning up a parent does not clean up its children.
    EXPECT_EQ(parent->cleanups, 2);
    EXPECT_EQ(child->cleanups, 1);
    EXPECT_TRUE(child->isDisposed());
    EXPECT_TRUE(parent->data().is_null());
}

TEST(Container, ResizeCenterPivotAndGlobalBounds) {
    auto stage = std::make_shared<rt::Stage>(1080, 1920);
    auto c = stage->addChild(std::make_shared<Container>());
    // An odd and a negative size show the rounding of the pivot: 101 gives 50, and -51 gives
    // -25.5, floored to -26.
    c->resize(101, -51);
    c->centerPivot();
    EXPECT_EQ(c->pivotX(), 50);
    EXPECT_EQ(c->pivotY(), -26);

    c->setPivotX(0);
    c->setPivotY(0);
    c->setPosition(100, 50);
    // A negative scale mirrors the bounds without normalising them: x is 100 - 2 × 10 = 80 and the
    // width is -2 × 20 = -40.
    c->setScaleX(-2);
    const rt::Rectangle r = c->localToGlobalBounds({10, 10, 20, 5});
    EXPECT_EQ(r, (rt::Rectangle{80, 60, -40, 5}));
}

TEST(Spacing, IntegerHalvingDropsTheFractionThenFloors) {
    struct Case {
        double in;
        std::int32_t out;
    };
    // The order of the two roundings matters: -50.8 first loses its fraction and gives -50 / 2 =
    // -25, where flooring alone would give -26. 4294967299 is 2^32 + 3, so it wraps to 3 and gives
    // 1; NaN counts as 0.
    const Case cases[] = {{101, 50}, {50.8, 25}, {-51, -26},        {-50.8, -25},     {1, 0},
                          {-1, -1},  {0.9, 0},   {4294967299.0, 1}, {std::nan(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Spacing::integerHalf(c.in), c.out) << c.in;
}

TEST(Spacing, PlacementsTable) {
    // A reference at (200, 100), 80 × 50, pivot (20, 25), horizontal scale 0.5 (so 40 wide).
    auto ref = quadAt(200, 100, 80, 50);
    ref->setPivotX(20);
    ref->setPivotY(25);
    ref->setScaleX(0.5);
    auto placed = quadAt(0, 0, 30, 40);
    auto wide = quadAt(0, 0, 101, 10);
    auto sized = std::make_shared<Container>(); // w 50 though nothing inside
    sized->setW(50);

    struct Case {
        const char* name;
        double got;
        double expected;
    };
    // In parent coordinates the reference spans x from 190 to 230 and y from 75 to 125, because
    // its pivot is taken off and scaled with it. Centring halves the width difference with integer
    // rounding: (40 - 30) / 2 = 5, and (50 - 101) / 2 = -25.5 becomes -26.
    const Case cases[] = {
        {"below", Spacing::below(ref.get(), 10), 100 + 50 - 25 + 10},
        {"below, negative gap", Spacing::below(ref.get(), -5), 120},
        {"above", Spacing::above(ref.get(), *placed, 10), 100 - 40 - 25 - 10},
        {"above, negative gap", Spacing::above(ref.get(), *placed, -10), 45},
        {"left: pivot scaled", Spacing::left(ref.get(), 4), 200 - 20 * 0.5 - 4},
        {"right: measured width", Spacing::right(ref.get(), 6), 200 + 40 - 10 + 6},
        {"center, narrower target", Spacing::center(ref.get(), *placed), 5},
        {"center, wider target", Spacing::center(sized.get(), *wide), -26},
        {"center, explicit size", Spacing::center(sized.get(), *placed), 10},
        {"below null", Spacing::below(nullptr, 10), 0},
        {"above null", Spacing::above(nullptr, *placed, 10), 0},
        {"left null", Spacing::left(nullptr), 0},
        {"right null", Spacing::right(nullptr), 0},
        {"center null", Spacing::center(nullptr, *placed), 0},
        {"equal size", Spacing::getEqualSize(300, 10, 3), 280.0 / 3},
        {"equal size, one item", Spacing::getEqualSize(300, 10, 1), 300},
        {"equal size, negative gap", Spacing::getEqualSize(100, -10, 2), 55},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.got, c.expected) << c.name;
    // Sharing a width among no items has no answer, so it is refused instead of dividing by zero.
    EXPECT_THROW(Spacing::getEqualSize(300, 10, 0), std::logic_error);
}

TEST(Spacing, ScaleInBounds) {
    struct Case {
        const char* name;
        double w, h, startScale;
        std::uint32_t maxW, maxH;
        double expected;
    };
    // The smaller of the two ratios wins: 100 × 100 in 300 × 50 gives min(3, 0.5). A maximum
    // height of 0 means no height bound, but a maximum width of 0 really scales to 0.
    const Case cases[] = {
        {"wide shrinks", 200, 50, 1, 100, 0, 0.5},
        {"small grows", 40, 20, 1, 100, 0, 2.5},
        {"the earlier scale is ignored", 200, 50, 3, 100, 0, 0.5},
        {"height bound wins", 100, 100, 1, 300, 50, 0.5},
        {"zero box", 100, 100, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto q = std::make_shared<rt::Quad>(c.w, c.h);
        q->setScale(c.startScale);
        Spacing::scaleInBounds(*q, c.maxW, c.maxH);
        EXPECT_DOUBLE_EQ(q->scaleX(), c.expected) << c.name;
        EXPECT_DOUBLE_EQ(q->scaleY(), c.expected) << c.name;
    }
    // A container's explicit size counts, not its content.
    Container c;
    c.addChild(std::make_shared<rt::Quad>(10, 10));
    // The explicit width gives 200 / 400 = 0.5. Measuring the 10 wide child instead would give 20.
    c.resize(400, 100);
    Spacing::scaleInBounds(c, 200);
    EXPECT_EQ(c.scaleX(), 0.5);
    // Nothing to fit: the scale stays a number.
    Container empty;
    // The starting scale of 3 shows that the result 1 is set by the call and not simply left over.
    empty.setScale(3);
    Spacing::scaleInBounds(empty, 100);
    EXPECT_EQ(empty.scaleX(), 1);
}

TEST(Spacing, DerivedSidesAndIndependentClones) {
    Spacing s;
    s.setPadding(8);
    EXPECT_EQ(s.paddingT, 8);
    EXPECT_EQ(s.paddingB, 8);
    EXPECT_EQ(s.paddingR, 8);
    s.paddingL = 3;
    EXPECT_EQ(s.padding(), 3);
    EXPECT_EQ(s.paddingH(), 11);
    // Margins add to the paddings side by side: left 3 - 2 = 1, right 8 + 5 = 13, and vertically 8
    // + 8 - 2 - 2 = 12.
    s.setMargin(-2);
    s.marginR = 5;
    EXPECT_EQ(s.marginH(), 3);
    EXPECT_EQ(s.spacingL(), 1);
    EXPECT_EQ(s.spacingR(), 13);
    EXPECT_EQ(s.spacingV(), 12);

    s.horizontalAlign = "right";
    // Changing the copy's alignment and gap must leave the source as it was, which the two checks
    // below confirm.
    Spacing copy = s.clone();
    copy.horizontalAlign = "center";
    copy.gap = 9;
    EXPECT_EQ(s.horizontalAlign, "right");
    EXPECT_EQ(s.gap, 0);
    Spacing target;
    s.copyTo(target);
    EXPECT_EQ(target.paddingL, 3);
    EXPECT_EQ(target.marginR, 5);
    EXPECT_EQ(target.verticalAlign, "top");
}
