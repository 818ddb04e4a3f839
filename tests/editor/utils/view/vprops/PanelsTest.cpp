// The property panels on the editor theme, headless: which view each prop gets, the row layout,
// heading and background, text commits and wheel steps, the save button's feedback and list editing.
#include "utils/view/vprops/VProperties.h"

#include "editor/support/EditorAppTest.h"
#include "match3/controller/app/CMain.h"
#include "match3/controller/editor/CMainEditorModifier.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/InputAutoComplete.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/renderers/TextFieldRenderer.h"
#include "runtime/display/NativeMouseEvent.h"
#include "runtime/display/Quad.h"
#include "testing/runtime/native/ScriptedTextInput.h"
#include "utils/model/props/PropArray.h"
#include "utils/model/props/PropBoolean.h"
#include "utils/model/props/PropButtonSave.h"
#include "utils/model/props/PropLabel.h"
#include "utils/model/props/PropNumber.h"
#include "utils/model/props/PropText.h"
#include "utils/model/props/Properties.h"
#include "utils/view/vprops/VPropArray.h"
#include "utils/view/vprops/VPropButtonSave.h"
#include "utils/view/vprops/VPropLabel.h"
#include "utils/view/vprops/VPropSelect.h"
#include "utils/view/vprops/VPropText.h"
#include "utils/view/vprops/VPropTextArea.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

namespace {

using namespace utils;
using orvane::Value;

// Each test fills a group with add(), shows it with panel() and then reads the views in vprops or
// works their controls. The text field factory and the display filters are static, so the fixture
// keeps the values it found and puts them back; otherwise one test's choices would reach the next.
class Panels : public editor_testing::EditorAppTest {
protected:
    orvane::TextFieldRenderer::EditorFactory previousFactory = orvane::TextFieldRenderer::editorFactory;
    std::vector<VProperties::Filter> previousFilters = VProperties::DISPLAY_FILTERS;

    // The factory is swapped before the scene starts, so the fields made from then on get a
    // scripted input. The modifier comes last because it is built on the app that makeApp() leaves
    // behind.
    Panels() {
        orvane::TextFieldRenderer::editorFactory = [](bool multiline) {
            return std::make_shared<rt::ScriptedTextInput>(multiline);
        };
        startScene();
        makeApp();
        match3::CMainEditorModifier::make<Modifier>(*app)->ready();
    }
    // The panels are disposed here because the base class, with the app and the scene, is
    // destroyed only after this body.
    ~Panels() override {
        for (const auto& p : panels)
            p->dispose();
        orvane::TextFieldRenderer::editorFactory = previousFactory;
        VProperties::DISPLAY_FILTERS = previousFilters;
    }

    class Modifier : public match3::CMainEditorModifier {
    protected:
        friend class match3::CMainEditorModifier;
        using CMainEditorModifier::CMainEditorModifier;
    };

    // Sets the group up, hangs the panel on the scene's root and then gives it its width, so the
    // views can be read as laid out once it returns. The panel is also kept in panels for the
    // destructor.
    std::shared_ptr<VProperties> panel(const std::shared_ptr<Properties>& group, double width = 650) {
        auto made = std::make_shared<VProperties>(app.get(), app->themeEditor);
        made->setup(group);
        static_cast<rt::DisplayObjectContainer&>(*scene->root()).addChild(made);
        made->setW(width);
        panels.push_back(made);
        return made;
    }
    template <class P, class... A> std::shared_ptr<P> add(Properties& group, A&&... arguments) {
        return group.add(std::make_shared<P>(std::forward<A>(arguments)...));
    }
    static std::pair<double, double> at(const std::shared_ptr<VProp>& view) { return {view->x(), view->y()}; }

    std::vector<std::shared_ptr<VProperties>> panels;
};

// A prop with a select list becomes a VPropSelect whether it is a number, a text or a button. The
// save button wins over the plain button's view, and a boolean shares VPropButton. The props are
// added in the order of the expected types below.
TEST_F(Panels, TheFirstFilterThatClaimsAPropChoosesItsView) {
    auto group = std::make_shared<Properties>("Kinds");
    auto selectNumber = add<PropNumber>(*group, "n", 1);
    selectNumber->setSelect(Value::array({1, 2}));
    auto selectText = add<PropText>(*group, "t", "a");
    selectText->setSelect([] { return Value::array({"a", "b"}); });
    auto selectButton = add<PropButton>(*group, "b");
    selectButton->setSelect(Value::array({1}));
    add<PropButtonSave>(*group, "Save");
    add<PropButton>(*group, "More");
    add<PropBoolean>(*group, "visible");
    auto area = add<PropText>(*group, "text");
    area->isTextArea = true;
    add<PropLabel>(*group, "label", "x");
    add<PropArray>(*group, PropArray::plainList, "tags");
    add<PropText>(*group, "plain");
    add<PropNumber>(*group, "number");
    add<Prop>(*group, "bare");

    std::vector<std::string> asked;
    // Pushed to the back, this filter is reached after the defaults. An empty Maker passes the
    // prop on, which is how plain and number end as VPropText, while bare gets the VPropLabel made
    // here.
    VProperties::DISPLAY_FILTERS.push_back([&asked](const Prop& p) -> VProperties::Maker {
        asked.push_back(p.name);
        if (p.name != "bare")
            return {};
        return [](orvane::MiniGame* g, const std::shared_ptr<orvane::MiniGameTheme>& t) -> std::shared_ptr<VProp> {
            return VProp::make<VPropLabel>(g, t);
        };
    });
    auto shown = panel(group, 2000);
    const std::vector<const std::type_info*> expected = {
        &typeid(VPropSelect), &typeid(VPropSelect), &typeid(VPropSelect),   &typeid(VPropButtonSave),
        &typeid(VPropButton), &typeid(VPropButton), &typeid(VPropTextArea), &typeid(VPropLabel),
        &typeid(VPropArray),  &typeid(VPropText),   &typeid(VPropText),     &typeid(VPropLabel)};
    // The sizes must match before the loop indexes both lists. Every prop here has a view, so
    // props[i] and vprops[i] belong together; a prop with hasView = false would shift them.
    ASSERT_EQ(shown->vprops.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(typeid(*shown->vprops[i]), *expected[i]) << group->props[i]->name;
    // The host's filter is asked only about what the defaults leave to a text field.
    EXPECT_EQ(asked, (std::vector<std::string>{"plain", "number", "bare"}));
    EXPECT_EQ(shown->getVProp(*area), shown->vprops[6]);
    EXPECT_TRUE(shown->vprops[6]->newLine);
}

TEST_F(Panels, ViewsFlowInRowsAndFullRowViewsTakeTheirOwn) {
    struct Case {
        double width;
        std::pair<double, double> third;
    };
    // Views stand 210 apart from x 10, so the third belongs at 430. A width of 650 just holds it;
    // one unit less sends it to the next row at y 100, which is 10 + 80 + 10, and the panel's
    // height grows from 100 to 190.
    for (const Case& c : {Case{650, {430, 10}}, Case{649, {10, 100}}}) {
        auto group = std::make_shared<Properties>("", 0);
        for (const char* name : {"a", "b", "c"})
            add<PropText>(*group, name);
        auto shown = panel(group, c.width);
        EXPECT_EQ(at(shown->vprops[1]), std::make_pair(220.0, 10.0)) << c.width;
        EXPECT_EQ(at(shown->vprops[2]), c.third) << c.width;
        EXPECT_EQ(shown->h(), c.third.second + 80 + 10) << c.width;
    }

    // The first row starts at y 10 and its tallest view is 120, so the first full-row view comes
    // at 130. From there each row adds 80 and a gap of 10, giving 220 and then 310. The last view
    // has no newLine itself, yet it can't share the row of the one before it.
    auto group = std::make_shared<Properties>("", 0);
    add<PropText>(*group, "short");
    add<PropText>(*group, "tall")->height = 120;
    auto first = add<PropText>(*group, "full");
    first->newLine = true;
    add<PropText>(*group, "second")->newLine = true;
    add<PropText>(*group, "after");
    auto shown = panel(group);
    EXPECT_EQ(at(shown->vprops[2]), std::make_pair(10.0, 130.0)); // right under the tallest view
    EXPECT_DOUBLE_EQ(shown->vprops[2]->w(), 630);
    EXPECT_EQ(at(shown->vprops[3]), std::make_pair(10.0, 220.0)); // one gap below the first
    EXPECT_EQ(at(shown->vprops[4]), std::make_pair(10.0, 310.0));
    EXPECT_DOUBLE_EQ(shown->h(), 310 + 80 + 10);
}

// With visible = false the view is still built and holds its place, so c stays at x 430. With
// hasView = false none is built, so c moves up to 220, though getData() still carries all three
// entries.
TEST_F(Panels, AHiddenViewKeepsItsPlaceAndAPropWithoutViewClosesUp) {
    auto group = std::make_shared<Properties>("", 0);
    add<PropText>(*group, "a");
    auto hidden = add<PropText>(*group, "hidden");
    hidden->visible = false;
    add<PropText>(*group, "c");
    auto shown = panel(group);
    EXPECT_FALSE(shown->vprops[1]->visible());
    EXPECT_EQ(at(shown->vprops[2]), std::make_pair(430.0, 10.0));

    auto second = std::make_shared<Properties>("", 0);
    add<PropText>(*second, "a");
    add<PropText>(*second, "none")->hasView = false;
    add<PropText>(*second, "c");
    auto closed = panel(second);
    ASSERT_EQ(closed->vprops.size(), 2u);
    EXPECT_EQ(at(closed->vprops[1]), std::make_pair(220.0, 10.0));
    EXPECT_EQ(second->getData().size(), 3u);
}

TEST_F(Panels, TheHeadingFollowsTheNameAndTheBackgroundTheColour) {
    auto group = std::make_shared<Properties>("Paragraph");
    add<PropText>(*group, "a");
    auto shown = panel(group);
    ASSERT_TRUE(shown->vname);
    EXPECT_EQ(shown->vname->text(), "Paragraph");
    EXPECT_DOUBLE_EQ(shown->vname->height(), 40);
    // The heading takes 40 from the top and the usual margin of 10 follows, so the first view
    // starts at 50.
    EXPECT_EQ(at(shown->vprops[0]), std::make_pair(10.0, 50.0));
    EXPECT_TRUE(shown->vbg->visible());
    EXPECT_EQ(shown->vbg->color(), 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(shown->vbg->width(), 650);
    EXPECT_DOUBLE_EQ(shown->vbg->height(), shown->h());

    // These are plain assignments, so signalSet is dispatched by hand to tell the panel. An empty
    // name drops the heading, while colour 0 only hides the background. setW() then lays the views
    // out again for the last check.
    group->name.clear();
    group->color = 0;
    group->signalSet.dispatch();
    EXPECT_FALSE(shown->vname);
    EXPECT_FALSE(shown->vbg->visible());
    shown->setW(650);
    EXPECT_EQ(at(shown->vprops[0]), std::make_pair(10.0, 10.0));
}

TEST_F(Panels, TypingCommitsOnlyWhenTheFieldLosesFocus) {
    auto group = std::make_shared<Properties>();
    auto text = add<PropText>(*group, "title", "old");
    int inputs = 0;
    group->signalInput.add([&] { ++inputs; });
    auto shown = panel(group);
    auto view = std::dynamic_pointer_cast<VPropText>(shown->vprops[0]);
    auto field = view->input();
    EXPECT_EQ(field->text(), "old");
    field->focus();
    field->setText("new");
    // Gives a delayed commit time to show itself: the prop must still hold the old value here, and
    // the blur below must dispatch signalInput exactly once.
    loop.advance(200);
    EXPECT_EQ(text->data(), "old");
    EXPECT_EQ(inputs, 0);
    field->blur();
    EXPECT_EQ(text->data(), "new");
    EXPECT_EQ(inputs, 1);
}

// Unlike typed text, a wheel step reaches the prop at once, with the field still focused. The
// event goes to the native stage and not to the field, so focus decides whether it is followed.
TEST_F(Panels, OneWheelStepOnAFocusedNumberAddsOne) {
    auto group = std::make_shared<Properties>();
    auto number = add<PropNumber>(*group, "x", 2.5);
    auto shown = panel(group);
    auto field = std::dynamic_pointer_cast<VPropText>(shown->vprops[0])->input();
    EXPECT_EQ(field->text(), "2.50");
    field->focus();
    // A delta of 3 raises the value by one, from 2.5 to 3.5, and the -1 below lowers it by one, so
    // here the sign gives the direction and the size doesn't count.
    rt::NativeMouseEvent wheel(rt::NativeMouseEvent::MOUSE_WHEEL, 5, 5, 3);
    nativeStage().dispatchEvent(wheel);
    EXPECT_EQ(field->text(), "3.50");
    EXPECT_EQ(number->data(), 3.5);
    rt::NativeMouseEvent back(rt::NativeMouseEvent::MOUSE_WHEEL, 5, 5, -1);
    nativeStage().dispatchEvent(back);
    EXPECT_EQ(number->data(), 2.5);
    field->blur();
    nativeStage().dispatchEvent(wheel); // no longer followed
    EXPECT_EQ(number->data(), 2.5);
}

// Runs the same press with a save that resolves and with one that rejects. The test holds the
// Deferred, so the saving state lasts until the test settles it. A failed save skips the saved
// stage and goes straight back to the caption.
TEST_F(Panels, TheSaveButtonShowsSavingThenSavedThenItsCaption) {
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "saved" : "failed");
        auto group = std::make_shared<Properties>();
        auto deferred = std::make_shared<orvane::Deferred<void>>();
        add<PropButtonSave>(*group, "Save", false, nullptr, [deferred] { return deferred->promise(); });
        auto shown = panel(group);
        auto view = std::dynamic_pointer_cast<VPropButtonSave>(shown->vprops[0]);
        auto button = view->button();
        EXPECT_EQ(button->textLabel(), "Save");
        EXPECT_FALSE(view->vname->visible());

        auto pressed = button->click();
        EXPECT_EQ(view->tint(), VPropButtonSave::SAVING_COLOR);
        EXPECT_EQ(button->textLabel(), "Saving...");
        if (succeeds) {
            deferred->resolve();
            loop.flush();
            EXPECT_EQ(view->tint(), VPropButtonSave::SAVED_COLOR);
            EXPECT_EQ(button->textLabel(), "Saved...");
            // 499 and then 2 more put the checks on either side of 500, the time the saved caption
            // stays.
            loop.advance(499);
            EXPECT_EQ(button->textLabel(), "Saved...");
            loop.advance(2);
        } else {
            deferred->reject("data.forbidden");
            loop.flush();
        }
        EXPECT_EQ(view->tint(), std::nullopt);
        EXPECT_EQ(button->textLabel(), "Save");
        // The press completes in both cases, so a rejected save doesn't leave it pending.
        EXPECT_TRUE(pressed.completed());
    }
}

TEST_F(Panels, ABooleanShowsItsNameAboveACaptionThatFlips) {
    auto group = std::make_shared<Properties>();
    auto flag = add<PropBoolean>(*group, "visible");
    auto shown = panel(group);
    auto view = std::dynamic_pointer_cast<VPropButton>(shown->vprops[0]);
    EXPECT_TRUE(view->vname->visible());
    EXPECT_EQ(view->vname->text(), "visible");
    EXPECT_EQ(view->button()->textLabel(), "false");
    view->button()->click();
    EXPECT_EQ(view->button()->textLabel(), "true");
    EXPECT_EQ(flag->data(), true);
}

TEST_F(Panels, AListAddsNewValuesOnlyAndAsksBeforeDeleting) {
    auto group = std::make_shared<Properties>();
    auto tags = add<PropArray>(*group, PropArray::plainList, "tags", Value::array({"a"}));
    tags->autocompleteList = Value::array({"apple", "banana"});
    int inputs = 0;
    group->signalInput.add([&] { ++inputs; });
    auto shown = panel(group, 1200);
    auto view = std::dynamic_pointer_cast<VPropArray>(shown->vprops[0]);
    ASSERT_EQ(view->valueButtons.size(), 1u);

    // An empty text and a value already in the list are both turned down without touching the data
    // or dispatching signalInput, as the count of 0 after the loop confirms.
    for (const char* refused : {"", "a"}) {
        view->input->setText(refused);
        view->addButton->click();
        EXPECT_EQ(tags->data(), Value::array({"a"})) << refused;
    }
    EXPECT_EQ(inputs, 0);
    view->input->setText("b");
    view->addButton->click();
    EXPECT_EQ(tags->data(), Value::array({"a", "b"}));
    EXPECT_EQ(view->valueButtons.size(), 2u);
    EXPECT_EQ(view->valueButtons[1]->textLabel(), "b");
    EXPECT_EQ(view->input->text(), "");
    EXPECT_EQ(inputs, 1);
    // The field and the add button follow the value buttons in slots 210 apart, so one more value
    // would move both on by 210.
    EXPECT_DOUBLE_EQ(view->valueButtons[1]->x(), 210);
    EXPECT_DOUBLE_EQ(view->input->x(), 420);
    EXPECT_DOUBLE_EQ(view->addButton->x(), 630);

    // Scripts the reply to the confirmation that a click on a value asks for. False leaves the
    // list as it is and true removes the value; each check waits for flush() so that the reply has
    // been worked through.
    ui->answers = {false};
    auto kept = view->valueButtons[0]->click();
    loop.flush();
    EXPECT_EQ(tags->data(), Value::array({"a", "b"}));
    EXPECT_EQ(uiCalls("confirm").back(), "confirm: Delete ?|");
    ui->answers = {true};
    view->valueButtons[0]->click();
    loop.flush();
    EXPECT_EQ(tags->data(), Value::array({"b"}));
    EXPECT_EQ(view->valueButtons.size(), 1u);
    EXPECT_EQ(inputs, 2);

    // Suggestions show in the display's root, outside the panel.
    ASSERT_TRUE(view->autocomplete);
    view->autocomplete->signalSelected.dispatch(Value("banana"));
    EXPECT_EQ(tags->data(), Value::array({"b", "banana"}));
}

TEST_F(Panels, AChoiceListShowsTheLatestEntriesAndParsesTheChoice) {
    auto group = std::make_shared<Properties>();
    int calls = 0;
    auto scale = add<PropNumber>(*group, "scale", 1);
    // The last entry carries the call number and so shows which call made the list: the third
    // call, for instance, ends in 13.
    scale->setSelect([&calls] {
        ++calls;
        return Value::array({1, 1.5, calls + 10});
    });
    auto shown = panel(group);
    auto view = std::dynamic_pointer_cast<VPropSelect>(shown->vprops[0]);
    EXPECT_EQ(view->select()->minClickDisabledTime, 50);
    EXPECT_EQ(view->select()->maxClickDisabledTime, 0); // no upper limit while the callout is open
    view->choose("1.5");
    EXPECT_EQ(scale->data(), 1.5);
    EXPECT_EQ(view->select()->value(), 1.5);
    scale->signalSet.dispatch();
    // The select must hold the list of the most recent call; one kept from an earlier call would
    // end in a smaller number.
    EXPECT_EQ(view->select()->values().back(), calls + 10);
}

} // namespace
