// setup(data) through each widget's table of named setters: the widget's own fields and writers,
// those of its bases, and keys that name nothing left alone.
#include "orvane/scene/containers/InfiniteContainerItemText.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/containers/Scroller.h"
#include "orvane/scene/containers/ViewStack.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonBackgroundQuad.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/CalloutSettings.h"
#include "orvane/scene/controls/InputAutoComplete.h"
#include "orvane/scene/controls/ProgressBar.h"
#include "orvane/scene/controls/ProgressCircle.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/controls/SelectSettings.h"
#include "orvane/scene/controls/Slider.h"
#include "orvane/scene/controls/TabSet.h"
#include "orvane/scene/controls/ToggleSwitch.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputSettings.h"
#include "orvane/scene/text/InputTextField.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/scene/text/renderers/TextFieldRenderer.h"
#include "runtime/display/Quad.h"
#include "testing/runtime/native/ScriptedTextInput.h"
#include "ui/UiTestSupport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using orvane::Container;
using orvane::Value;

namespace {

class WidgetSetupTest : public ui_test::DisplayTest {};

// The implicit conversion lets each row return its own widget type as a Container, and compiles
// only for types derived from it.
template <class W> std::shared_ptr<Container> as(std::shared_ptr<W> w) {
    return w;
}

// The width of 200 given here is what the label's expected width in the first row is worked out
// from.
std::shared_ptr<orvane::Button> labelledButton() {
    auto b = std::make_shared<orvane::Button>();
    b->addBackground(std::make_shared<orvane::ButtonBackgroundQuad>());
    b->addLabel(std::make_shared<orvane::Text>(50, 20, "OK"));
    b->resize(200, 60);
    return b;
}

} // namespace

TEST_F(WidgetSetupTest, EachWidgetTakesItsOwnFieldsByName) {
    // One case of the table: make builds a fresh widget, record is passed to its setup, and check
    // looks at the result. The check casts the Container back without a test, so it must name the
    // type that make built.
    struct Row {
        const char* widget;
        std::function<std::shared_ptr<Container>()> make;
        Value record;
        std::function<void(Container&)> check;
    };
    const std::vector<Row> rows = {
        {"button: paddings, gap, flags and state writers, the label placed again", [] { return as(labelledButton()); },
         Value{{"paddingL", 17},
               {"gap", 3},
               {"selected", true},
               {"offsetY", "4"},
               {"textLabel", "Go"},
               {"minClickDisabledTime", 0},
               {"alpha", 0.5},
               {"nothing", 1}},
         [](Container& c) {
             auto& b = static_cast<orvane::Button&>(c);
             EXPECT_EQ(b.paddingL, 17);
             EXPECT_EQ(b.gap, 3);
             // The record gives "4" as a string, and the setter turns it into a number.
             EXPECT_EQ(b.offsetY, 4);
             EXPECT_TRUE(b.selected());
             // Writing selected goes through the button's writer, so its state changes along with
             // the flag.
             EXPECT_EQ(b.state(), orvane::Button::STATE_SELECTED);
             EXPECT_EQ(b.textLabel(), "Go");
             EXPECT_EQ(b.minClickDisabledTime, 0);
             EXPECT_EQ(b.alpha(), 0.5);
             // The label starts at the new left padding and is 200 - 17 - 6 = 177 wide, ending 6
             // short of the right edge. No resize follows setup, so the padding alone has to cause
             // the new layout.
             EXPECT_DOUBLE_EQ(b.label()->x(), 17); // placed without a new size
             EXPECT_DOUBLE_EQ(b.label()->width(), 200 - 17 - 6);
         }},
        {"button: padding sets all four", [] { return as(labelledButton()); }, Value{{"padding", 9}},
         [](Container& c) {
             auto& b = static_cast<orvane::Button&>(c);
             // Four sides of 9 make 36.
             EXPECT_EQ(b.paddingL + b.paddingR + b.paddingT + b.paddingB, 36);
         }},
        {"toggle: its texts and the button's selected through its own override",
         [] { return as(std::make_shared<orvane::ButtonToggle>(nullptr, nullptr)); },
         Value{{"textSelected", "On"}, {"textUnSelected", "Off"}, {"selected", true}},
         [](Container& c) {
             auto& t = static_cast<orvane::ButtonToggle&>(c);
             EXPECT_EQ(t.textSelected, "On");
             EXPECT_EQ(t.textUnSelected, "Off");
             EXPECT_TRUE(t.selected());
         }},
        {"scroller: axes, bars, paddings, elastic", [] { return as(std::make_shared<orvane::Scroller>()); },
         Value{{"scrollingX", false}, {"scrollbarsShow", "false"}, {"padding", 5}, {"elastic", 0}, {"w", 300}},
         [](Container& c) {
             auto& s = static_cast<orvane::Scroller&>(c);
             EXPECT_FALSE(s.scrollingX);
             // Not named in the record, so it keeps its value while scrollingX is switched off.
             EXPECT_TRUE(s.scrollingY);
             // The string "false" has to be read as the boolean; taken as a mere non-empty string
             // it would count as true.
             EXPECT_FALSE(s.scrollbarsShow);
             EXPECT_EQ(s.paddingT, 5);
             EXPECT_EQ(s.elastic, 0);
             EXPECT_EQ(s.w(), 300);
         }},
        {"bar: range, step, fraction and its bar's spacing", [] { return as(std::make_shared<orvane::ProgressBar>()); },
         Value{{"max", 10}, {"step", 2}, {"progress", 0.25}, {"spacingBar", {{"margin", 3}}}},
         [](Container& c) {
             auto& p = static_cast<orvane::ProgressBar&>(c);
             EXPECT_EQ(p.max, 10);
             // 0.25 of 10 is 2.5, which a step of 2 brings to 2, and 2 of 10 is 0.2.
             EXPECT_DOUBLE_EQ(p.progress(), 0.2); // snapped to the step
             // The nested record is applied to the existing spacing field by field, and its margin
             // reaches the single sides.
             EXPECT_EQ(p.spacingBar.marginR, 3);
         }},
        {"circle: its arc", [] { return as(std::make_shared<orvane::ProgressCircle>()); },
         Value{{"angleSpan", 3}, {"angleStart", 0}},
         [](Container& c) {
             auto& p = static_cast<orvane::ProgressCircle&>(c);
             EXPECT_EQ(p.angleSpan, 3);
             EXPECT_EQ(p.angleStart, 0);
         }},
        {"slider: the bar's fields and its own", [] { return as(std::make_shared<orvane::Slider>()); },
         Value{{"cursorOffsetX", 6}, {"min", 2}},
         [](Container& c) {
             auto& s = static_cast<orvane::Slider&>(c);
             EXPECT_EQ(s.cursorOffsetX, 6);
             EXPECT_EQ(s.min, 2);
         }},
        {"tab set: resize flags and spacing", [] { return as(std::make_shared<orvane::TabSet>(true, 10)); },
         Value{{"resizeTabsH", true}, {"spacing", {{"paddingL", 4}, {"horizontalAlign", "right"}}}},
         [](Container& c) {
             auto& t = static_cast<orvane::TabSet&>(c);
             EXPECT_TRUE(t.resizeTabsH);
             // The two flags are separate keys, so setting the horizontal one must leave this one
             // off.
             EXPECT_FALSE(t.resizeTabsV);
             EXPECT_EQ(t.spacing.paddingL, 4);
             EXPECT_EQ(t.spacing.horizontalAlign, "right");
         }},
        {"icon label: gap and alignments, a wrong icon alignment ignored",
         [] { return as(std::make_shared<orvane::IconLabel>()); },
         Value{{"gap", 8}, {"horizontalAlign", "center"}, {"iconAlign", "top"}},
         [](Container& c) {
             auto& l = static_cast<orvane::IconLabel&>(c);
             EXPECT_EQ(l.gap, 8);
             EXPECT_EQ(l.horizontalAlign(), "center");
             // "top" is refused and the alignment stays as it was, while the other keys of the
             // same record are still applied.
             EXPECT_EQ(l.iconAlign(), "left");
         }},
        {"view stack: paddings and transition", [] { return as(std::make_shared<orvane::ViewStack>()); },
         Value{{"paddingT", 12}, {"transitionTime", 0.5}},
         [](Container& c) {
             auto& v = static_cast<orvane::ViewStack&>(c);
             EXPECT_EQ(v.paddingT, 12u);
             EXPECT_EQ(v.transitionTime, 0.5);
         }},
    };
    for (const Row& row : rows) {
        // Adds the row's description to a failure message; the checks are shared lambdas in one
        // test and would otherwise not tell which widget failed.
        SCOPED_TRACE(row.widget);
        auto widget = root().addChild(row.make());
        widget->setup(row.record);
        // The record is kept whole as the widget's data, including keys that match no setter, such
        // as "nothing" in the first row.
        EXPECT_EQ(widget->data(), row.record);
        row.check(*widget);
        // Taken off the root before the next row, so the widgets do not pile up in one scene.
        root().removeChild(widget.get(), true);
    }
}

TEST_F(WidgetSetupTest, SwitchTakesSelectedEnabledAndTexts) {
    auto s = root().addChild(std::make_shared<orvane::ToggleSwitch>());
    auto knob = std::make_shared<orvane::Button>();
    knob->resize(40, 40);
    s->addButton(knob);
    s->addLabelOn(std::make_shared<orvane::Text>(50, 40, "ON"));
    s->addLabelOff(std::make_shared<orvane::Text>(50, 40, "OFF"));
    s->resize(100, 40);
    // Disabling and selecting come in one record: the disabled state must not keep the selection
    // from being applied.
    s->setup(Value{{"textOn", "Yes"}, {"textOff", "No"}, {"enabled", false}, {"selected", true}});
    EXPECT_EQ(s->textOn(), "Yes");
    EXPECT_EQ(s->textOff(), "No");
    EXPECT_FALSE(s->enabled());
    // The switch passes its enabled state on to the button it was given.
    EXPECT_FALSE(knob->enabled());
    EXPECT_TRUE(s->selected());
    frames(12); // the slide
    // The content slides left by what the knob leaves free: 40 - 100 = -60.
    EXPECT_DOUBLE_EQ(s->content()->x(), 40 - 100);
}

namespace {

// Fixture for widgets that need text settings or an editor. It swaps the shared editor factory for
// the length of a test.
class StyledSetupTest : public ui_test::DisplayTest {
protected:
    StyledSetupTest() {
        // Input fields made in these tests get a scripted text input in place of the one the
        // earlier factory would supply.
        orvane::TextFieldRenderer::editorFactory = [](bool multiline) {
            return std::make_shared<rt::ScriptedTextInput>(multiline);
        };
    }
    // The factory is static, so without this the scripted inputs would carry over into later tests
    // of the same process.
    ~StyledSetupTest() override { orvane::TextFieldRenderer::editorFactory = previousFactory; }

    // Returns a new record on each call, so a test that changes one cannot affect another holder.
    static std::shared_ptr<orvane::TextSettings> text(double size = 20) {
        auto s = std::make_shared<orvane::TextSettings>("Arial", size, 0x000000);
        s->width = 200;
        s->height = 40;
        return s;
    }

    // Filled by its initialiser before the constructor body runs, so it holds the earlier factory
    // and not the scripted one.
    orvane::TextFieldRenderer::EditorFactory previousFactory = orvane::TextFieldRenderer::editorFactory;
};

} // namespace

TEST_F(StyledSetupTest, InputsAndListsTakeTheirWritersByName) {
    auto field = root().addChild(std::make_shared<orvane::InputTextField>(text()));
    field->setup(Value{{"text", "Alice"}, {"placeHolder", "Votre nom"}});
    EXPECT_EQ(field->text(), "Alice");
    EXPECT_EQ(field->placeHolder(), "Votre nom");
    EXPECT_FALSE(field->textFieldPlaceholder()->visible()); // a text hides the placeholder

    auto list = root().addChild(std::make_shared<orvane::InfiniteList>(
        [] { return std::make_shared<orvane::InfiniteContainerItemText>(std::make_shared<orvane::Text>(200, 40)); },
        40));
    list->resize(200, 200);
    int changes = 0;
    list->signalChange.add([&] { ++changes; });
    // The selection is checked against the three items that come in the same record: valid indices
    // are 0 to 2, so 2 and 0 stay and 9 is dropped.
    list->setup(Value{{"items", {"a", "b", "c"}}, {"multipleSelection", true}, {"selectedIndices", {2, 0, 9}}});
    EXPECT_EQ(list->itemCount(), 3u);
    EXPECT_EQ(list->selectedIndices(), (std::vector<std::uint32_t>{2, 0})); // 9 denotes no item
    EXPECT_EQ(list->selectedIndex(), 0);
    // Two indices are selected, yet listeners hear of a single change.
    EXPECT_EQ(changes, 1);
    // A second setup with a different key changes just that field.
    list->setup(Value{{"vertical", false}});
    EXPECT_FALSE(list->vertical());

    auto suggestions = root().addChild(std::make_shared<orvane::InputAutoComplete>());
    suggestions->setup(Value{{"spacing", {{"paddingL", 4}, {"gap", 2}}}});
    EXPECT_EQ(suggestions->spacing.paddingL, 4);
    EXPECT_EQ(suggestions->spacing.gap, 2);
}

// A style record comes by its fields: the view gets a copy of its record with those fields (nested
// records the same way) and the record it had, often the theme's, stays as it was.
TEST_F(StyledSetupTest, StyleRecordsComeByTheirFieldsIntoACopy) {
    auto callout = root().addChild(std::make_shared<orvane::Callout>());
    const auto theme = std::make_shared<orvane::CalloutSettings>();
    theme->textSettings = text();
    // The callout and the test now share one record, which makes any write into it visible through
    // theme below.
    callout->settings = theme;
    callout->setup(Value{{"settings",
                          {{"padding", 12},
                           {"placement", "n"},
                           {"backgroundScale9Grid", {{"x", 2}, {"y", 2}, {"width", 12}, {"height", 12}}},
                           {"textSettings", {{"size", 24}, {"bold", true}, {"horizontalAlign", "left"}}}}}});
    // Compares pointers: the callout must have moved to a copy. The test stops here otherwise,
    // since the later checks would be reading the shared record.
    ASSERT_NE(callout->settings, theme);
    EXPECT_EQ(callout->settings->padding, 12);
    EXPECT_EQ(callout->settings->placement, "n");
    EXPECT_EQ(callout->settings->backgroundScale9Grid, (rt::Rectangle{2, 2, 12, 12}));
    EXPECT_EQ(callout->settings->textSettings->size(), 24);
    EXPECT_TRUE(callout->settings->textSettings->bold());
    EXPECT_EQ(callout->settings->textSettings->horizontalAlign(), "left");
    EXPECT_EQ(callout->settings->textSettings->height, 40); // the fields not named are the record's
    EXPECT_EQ(theme->padding, 20);
    // The nested text settings have to be copied too. A copy of the outer record alone would still
    // share them, and the size of 24 would show up here.
    EXPECT_EQ(theme->textSettings->size(), 20);

    auto select = root().addChild(std::make_shared<orvane::Select>());
    select->settings = std::make_shared<orvane::SelectSettings>();
    // Made without text settings by the test, although the record below names a field inside them.
    select->settings->buttonSettings = std::make_shared<orvane::ButtonSettings>();
    select->settings->optionTextSettings = text();
    select->setup(Value{{"settings",
                         {{"optionGap", 6},
                          {"isCallout", true},
                          {"optionSpacing", {{"padding", 3}}},
                          {"buttonSettings", {{"paddingL", 5}, {"textSettings", {{"color", 0xFF0000}}}}},
                          {"optionTextSettings", {{"font", "DejaVu Sans"}}}}}});
    EXPECT_EQ(select->settings->optionGap, 6u);
    EXPECT_TRUE(select->settings->isCallout);
    // optionSpacing comes as a nested record as well, and its padding of 3 reaches the bottom
    // side.
    EXPECT_EQ(select->settings->optionSpacing->paddingB, 3);
    EXPECT_EQ(select->settings->buttonSettings->paddingL, 5);
    // Stops the test before the next line would dereference a null pointer.
    ASSERT_NE(select->settings->buttonSettings->textSettings, nullptr);
    EXPECT_EQ(select->settings->buttonSettings->textSettings->color(), 0xFF0000u);
    EXPECT_EQ(select->settings->optionTextSettings->font(), "DejaVu Sans");

    auto inputSettings = std::make_shared<orvane::InputSettings>();
    inputSettings->textSettings = text();
    auto input = root().addChild(std::make_shared<orvane::Input>(inputSettings));
    input->resize(300, 50);
    input->setup(Value{{"settings", {{"paddingL", 7}, {"padding", 2}, {"gap", 3}}}, {"text", "x"}});
    EXPECT_EQ(input->settings()->paddingL, 2);    // the keys come in name order: padding after paddingL
    EXPECT_DOUBLE_EQ(input->inputText()->x(), 2); // laid out again with the new record
    // The record passed to the constructor is still held by the test and must not take the new
    // paddings.
    EXPECT_EQ(inputSettings->paddingL, 0);
    EXPECT_EQ(input->text(), "x");
    // A value that is no record leaves the record.
    const auto kept = input->settings();
    input->setup(Value{{"settings", 5}});
    EXPECT_EQ(input->settings(), kept);
}
