/*
 * Checks a suggestion box that hangs below a text input and offers items for what is typed. The
 * items come from a fixed collection, filtered by the typed text, or from a function whose promise
 * supplies the list as it is. Focus or a change of text asks the source, the answer fills the list
 * and opens the box, and tapping a row hides it and reports the item. The fixture replaces the
 * input's native editor with a scripted one so that typing can be simulated.
 */
#include "orvane/scene/controls/InputAutoComplete.h"
#include "orvane/log/Log.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/containers/InfiniteContainerItem.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/text/Input.h"
#include "orvane/scene/text/InputSettings.h"
#include "orvane/scene/text/TextSettings.h"
#include "orvane/scene/text/renderers/TextFieldRenderer.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/Quad.h"
#include "testing/runtime/native/ScriptedTextInput.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <string>
#include <vector>

using orvane::Deferred;
using orvane::InfiniteList;
using orvane::Input;
using orvane::Log;
using orvane::Promise;
using orvane::TextFieldRenderer;
using orvane::Value;
using rt::TouchPhase;

namespace {

class InputAutoComplete : public ui_test::DisplayTest {
protected:
    std::shared_ptr<rt::classic::Stage> overlay = std::make_shared<rt::classic::Stage>(1080, 1920);
    // Weak references, so the fixture does not prolong an editor's life beyond that of the
    // renderer using it.
    std::vector<std::weak_ptr<rt::ScriptedTextInput>> editors;
    // Saved while members are initialized, before the constructor body installs its own factory.
    TextFieldRenderer::EditorFactory previousFactory = TextFieldRenderer::editorFactory;
    std::shared_ptr<Input> input;

    InputAutoComplete() {
        TextFieldRenderer::editorFactory = [this](bool multiline) {
            auto e = std::make_shared<rt::ScriptedTextInput>(multiline);
            editors.push_back(e);
            return e;
        };
        auto settings = std::make_shared<orvane::InputSettings>();
        settings->textSettings = std::make_shared<orvane::TextSettings>("Arial", 30, 0x000000);
        input = root().addChild(std::make_shared<Input>(settings));
        input->addBackground(std::make_shared<rt::Quad>(10, 10, 0xEEEEEE));
        input->resize(300, 60);
        input->setPosition(100, 200);
    }
    // The factory is static and the one installed here captures this fixture, so it must not
    // outlive it.
    ~InputAutoComplete() override { TextFieldRenderer::editorFactory = previousFactory; }

    // A suggestion box with a background, 10 of inner padding and rows 50 high, attached to the input.
    template <class Source> std::shared_ptr<orvane::InputAutoComplete> box(Source source) {
        auto b = std::make_shared<orvane::InputAutoComplete>(std::move(source));
        b->spacing.setPadding(10);
        b->addBackground(std::make_shared<rt::Quad>(10, 10, 0xFFFFFF));
        b->addList(std::make_shared<InfiniteList>(InfiniteList::factoryOf<orvane::InfiniteContainerItem>(), 50));
        b->attachTo(input);
        return b;
    }
    // Needs an editor that has been created and is still in use, since neither an empty vector nor
    // an expired reference is caught. The tests call focus() before they type.
    rt::ScriptedTextInput& editor() { return *editors.back().lock(); }
    // The editor takes the focus over the next frames.
    void focus() {
        input->focus();
        loop.advance(100);
    }
    // Flushing the loop delivers the answers of promises, so the list can be checked straight
    // after typing.
    void type(const std::string& text) {
        editor().type(text);
        loop.flush();
    }
    void tap(double x, double y) {
        touch(TouchPhase::began, x, y);
        touch(TouchPhase::ended, x, y);
        loop.flush();
    }
    static bool open(const orvane::InputAutoComplete& b) { return b.parent() != nullptr; }
    // A list that has not been given items yet counts as an empty one.
    static Value shown(const orvane::InputAutoComplete& b) {
        return b.list->items() ? *b.list->items() : Value::array();
    }
};

} // namespace

// A match may lie anywhere in the item, so "AP" finds "grape" as well as "Apricot". Only case is
// ignored: "É" finds "école" but not the plain "Ecole".
TEST_F(InputAutoComplete, FixedItemsMatchIgnoringCaseOnBothSidesInTheirOrder) {
    auto b = box(Value{"Apricot", "grape", "plum"});
    focus();
    EXPECT_TRUE(open(*b)) << "focusing an empty input suggests everything";
    EXPECT_EQ(shown(*b), (Value{"Apricot", "grape", "plum"}));

    type("AP");
    EXPECT_EQ(shown(*b), (Value{"Apricot", "grape"}));
    type("X");
    EXPECT_TRUE(open(*b)) << "a text matching nothing leaves the list open and empty";
    EXPECT_EQ(shown(*b), Value::array());

    // Accented capitals match their small letters.
    auto accents = box(Value{"\u00E9cole", "Ecole", "\u00C9T\u00C9"});
    // Empties the input and gives up the focus, so that focusing again starts the new box from an
    // empty text.
    input->setText("");
    input->blur();
    focus();
    type("\u00C9");
    EXPECT_EQ(shown(*accents), (Value{"\u00E9cole", "\u00C9T\u00C9"}));
}

TEST_F(InputAutoComplete, RecordsMatchByTheirLabelAndTheTappedRecordIsReported) {
    auto b = box(Value{{{"id", 1}, {"name", "Ann"}}, {{"id", 2}, {"name", "Bob"}}, {{"id", 3}, {"name", "Bobby"}}});
    // Records have no text of their own to compare, so this function supplies the one the filter
    // looks at.
    b->itemSearchFormat = [](const Value& item) { return item["name"].get<std::string>(); };
    std::vector<std::string> events;
    Value chosen;
    // The box is hidden before the signal goes out, so a listener may show it again or move the
    // focus without being overruled.
    b->signalSelected.add([&](const Value& item) {
        events.push_back(open(*b) ? "selected while open" : "selected after hiding");
        chosen = item;
    });
    focus();
    type("bo");
    ASSERT_EQ(shown(*b).size(), 2u);
    // The box sits at the input's bottom-left, (100, 260); the second row starts 10 + 50 below.
    EXPECT_EQ(b->x(), 100);
    EXPECT_EQ(b->y(), 260);
    // This is y = 340, inside the second row, which spans 320 to 370 and holds Bobby.
    tap(150, 260 + 10 + 50 + 20);
    EXPECT_EQ(events, std::vector<std::string>{"selected after hiding"});
    EXPECT_EQ(chosen, (Value{{"id", 3}, {"name", "Bobby"}}));
    EXPECT_EQ(input->text(), "bo") << "listeners decide what the input shows";
    EXPECT_FALSE(b->list->isDisposed());
    b->show();
    EXPECT_TRUE(open(*b)) << "a hidden list can be shown again";
}

// The function is asked for the empty text on focus and again for each letter, so asked and
// answers share their indexes. Its answer is shown unfiltered: neither "zz" nor "yy" contains
// "Ap".
TEST_F(InputAutoComplete, AFunctionSourceGetsTheTextAsTypedAndItsAnswerUnfiltered) {
    std::vector<std::string> asked;
    std::vector<Deferred<Value>> answers;
    auto b = box(orvane::InputAutoComplete::Fetcher([&](const std::string& text) {
        asked.push_back(text);
        answers.emplace_back();
        return answers.back().promise();
    }));
    focus();
    type("Ap");
    ASSERT_EQ(asked, (std::vector<std::string>{"", "A", "Ap"})); // the editor types one letter at a time
    answers[2].resolve(Value{"zz", "yy"});
    loop.flush();
    EXPECT_TRUE(open(*b));
    EXPECT_EQ(shown(*b), (Value{"zz", "yy"}));

    // A refusal is logged with its reason and changes nothing; so is an answer that is no list.
    answers[0].reject(orvane::Reason("store.down"));
    type("e");
    // Index 3 belongs to the letter typed just above. A string is no list, so the items shown
    // before stay.
    answers[3].resolve(Value("oops"));
    loop.flush();
    EXPECT_NE(Log::logs().find("suggest: the source refused: store.down"), std::string::npos) << Log::logs();
    EXPECT_NE(Log::logs().find("instead of a list of items"), std::string::npos) << Log::logs();
    EXPECT_TRUE(open(*b));
    EXPECT_EQ(shown(*b), (Value{"zz", "yy"}));
}

// Text, a number and null are tried as sources; focusing, typing and clearing must all leave the
// box closed.
TEST_F(InputAutoComplete, ASourceThatIsNoCollectionNeverOpens) {
    for (const Value& source : {Value("Apricot"), Value(3), Value(nullptr)}) {
        auto b = box(source);
        focus();
        type("a");
        input->clear();
        loop.flush();
        EXPECT_FALSE(open(*b)) << source.dump();
        // The rounds share one input, so it is emptied and blurred to let the next focus() count
        // as a new one.
        input->setText("");
        input->blur();
    }
}

TEST_F(InputAutoComplete, ATapInsideTheInputKeepsItOpenATapElsewhereClosesIt) {
    auto b = box(Value{"Apricot", "grape"});
    focus();
    ASSERT_TRUE(open(*b));
    // The input covers 100 to 400 across and 200 to 260 down, so this tap lands on it, while (800,
    // 1500) below hits neither input nor box.
    tap(200, 230);
    EXPECT_TRUE(open(*b));
    input->blur();
    tap(800, 1500);
    EXPECT_FALSE(open(*b));
    // Losing the focus stopped the suggestions: typing now opens nothing.
    input->setText("gr");
    // The change signal is sent by hand, to show that even a reported change opens nothing without
    // the focus.
    input->signalChange().dispatch();
    loop.flush();
    EXPECT_FALSE(open(*b));
}

// The width follows the input but does not fall below 500: an input of 300 gives 500, one of 700
// gives 700. The list gets what the padding of 10 on both sides leaves, 500 − 20 = 480.
TEST_F(InputAutoComplete, TheBoxIsAtLeast500WideAnd500HighBelowTheInputInTheParentUsed) {
    auto b = box(Value{"a"});
    b->show();
    EXPECT_EQ(b->w(), 500);
    EXPECT_EQ(b->h(), 500);
    EXPECT_EQ(b->background->width(), 500);
    EXPECT_EQ(b->list->w(), 480);
    EXPECT_EQ(b->list->h(), 480);
    EXPECT_EQ(b->list->x(), 10);
    input->setW(700);
    // The box takes the input's new width when it is shown again.
    b->show();
    EXPECT_EQ(b->w(), 700);
    EXPECT_EQ(b->h(), 500);
    b->hide();

    // Shown elsewhere, the input's bottom-left is converted into that parent.
    auto panel = root().addChild(std::make_shared<rt::DisplayObjectContainer>());
    panel->setPosition(40, 60);
    panel->setScale(2);
    panel->addChild(input);
    input->setPosition(10, 20);
    auto layer = root().addChild(std::make_shared<rt::DisplayObjectContainer>());
    layer->setPosition(5, 5);
    b->attachTo(input, layer);
    b->show();
    EXPECT_EQ(b->parent(), layer.get());
    // The input's corner goes through its panel first, 40 + 2 · 10 = 60, and then into the layer,
    // 60 − 5 = 55. Vertically the input's height is scaled too: 60 + 2 · 80 − 5 = 215.
    EXPECT_EQ(b->x(), 40 + 2 * 10 - 5);
    EXPECT_EQ(b->y(), 60 + 2 * (20 + 60) - 5);
}
