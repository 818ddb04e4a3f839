/*
 * Exercises a select box holding one option: its layout, the values it accepts, and how the
 * current value becomes text or an icon. A value set on the select passes through the format
 * functions to the option, which shows or hides its label and icon by the result. Setting a value
 * from code updates the option without a change signal. The settings object is attached before the
 * option is built and supplies the spacing that the option shares.
 */
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/controls/SelectOption.h"
#include "orvane/scene/controls/SelectSettings.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/TextSettings.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <string>

using orvane::Select;
using orvane::SelectOption;
using orvane::SelectSettings;
using orvane::Value;

namespace {

class SelectTest : public ui_test::DisplayTest {
protected:
    // Must stay declared before select. Members are initialised in declaration order, and make()
    // assigns option while select is being initialised; in the reverse order that assignment would
    // reach a member not yet constructed.
    std::shared_ptr<SelectOption> option;
    std::shared_ptr<Select> select = make();

    std::shared_ptr<Select> make() {
        auto s = root().addChild(std::make_shared<Select>());
        s->settings = std::make_shared<SelectSettings>();
        option = std::make_shared<SelectOption>(*s);
        option->addLabel(std::make_shared<orvane::Text>(100, 30));
        s->addOption(option);
        s->resize(300, 80);
        return s;
    }
};

} // namespace

TEST_F(SelectTest, OptionFillsInnerBoxAndSharesSpacing) {
    EXPECT_DOUBLE_EQ(option->x(), select->innerL());
    EXPECT_DOUBLE_EQ(option->w(), select->innerW());
    EXPECT_DOUBLE_EQ(option->y(), select->innerT());
    EXPECT_DOUBLE_EQ(option->h(), select->innerH());
    // Compares pointers, so the option has to use the very spacing object of the settings and not
    // an equal copy.
    EXPECT_EQ(option->spacing, select->settings->optionSpacing);
}

// A current value missing from the new list becomes null, as "b" and 3 do against "a" and "c". The
// values 0, empty text and false are kept although the list lacks them too, and a value found in
// the list stays.
TEST_F(SelectTest, ValuesLackingCurrentValueClearIt) {
    const struct {
        const char* name;
        Value value;
        bool stays;
    } cases[] = {
        {"text", "b", false}, {"number", 3, false}, {"zero", 0, true}, {"empty text", "", true}, {"false", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select->setValue(c.value);
        select->setValues(Value{"a", "c"});
        EXPECT_EQ(select->value(), c.stays ? c.value : Value());
    }
    select->setValue("a");
    select->setValues(Value{"a", "c"});
    EXPECT_EQ(select->value(), "a");
}

TEST_F(SelectTest, SettingValueDoesNotSignal) {
    int changed = 0;
    select->signalChanged.add([&] { ++changed; });
    select->setValue("x");
    // The option's text has already changed by this point, so silence from the signal does not
    // mean that the update is pending.
    EXPECT_EQ(select->option()->textLabel(), "x");
    EXPECT_EQ(changed, 0);
}

TEST_F(SelectTest, ValuesFunctionIsReadEachTime) {
    int calls = 0;
    select->setValues([&calls] {
        ++calls;
        return Value::array({calls});
    });
    // setValues may itself call the function, so the count is taken afterwards as a baseline. From
    // there each values() call must run the function exactly once; if the baseline is 1, the two
    // reads return 2 and 3.
    const int afterSet = calls;
    EXPECT_EQ(select->values(), Value::array({afterSet + 1}));
    EXPECT_EQ(select->values(), Value::array({afterSet + 2}));
}

TEST_F(SelectTest, LabelText) {
    select->setValue(Value());
    // Without a format function a null value is shown as the word "null" and the label stays
    // visible.
    EXPECT_EQ(option->textLabel(), "null");
    EXPECT_TRUE(option->label()->visible());
    select->setValue(7);
    EXPECT_EQ(option->textLabel(), "7");

    select->setFormatText([](const Value& v) { return v.is_null() ? std::string() : "#" + v.dump(); });
    // Installing the formatter rewrites the current value's text at once, with no new setValue. An
    // empty result then hides the label, and the next non-empty one brings it back.
    EXPECT_EQ(option->textLabel(), "#7");
    select->setValue(Value());
    EXPECT_FALSE(option->label()->visible());
    select->setValue(2);
    EXPECT_TRUE(option->label()->visible());
    EXPECT_EQ(option->textLabel(), "#2");
}

TEST_F(SelectTest, IconFromFormatter) {
    std::shared_ptr<rt::Texture> texture =
        rt::Texture::fromBitmapData(rt::BitmapCodec::filled(8, 8, 0xFF0000, 255), {}, nullptr, renderer);
    std::shared_ptr<rt::Texture> other =
        rt::Texture::fromBitmapData(rt::BitmapCodec::filled(8, 8, 0x00FF00, 255), {}, nullptr, renderer);
    option->addIconImage(texture);
    // A null texture from the formatter hides the icon, while a texture replaces the one given to
    // addIconImage.
    select->setFormatIcon([other](const Value& v) -> std::shared_ptr<rt::Texture> { return v == 1 ? other : nullptr; });
    select->setValue(1);
    EXPECT_EQ(option->iconTexture(), other);
    EXPECT_TRUE(option->icon()->visible());
    select->setValue(2);
    EXPECT_FALSE(option->icon()->visible());
}

// The nested settings must be new objects with equal contents, so that editing a clone cannot
// alter its source. Both buttonSettings and optionTextSettings are filled in first, because
// cloning settings that have neither throws std::logic_error.
TEST(SelectSettingsTest, CloneIsDeep) {
    SelectSettings s;
    s.buttonSettings = std::make_shared<orvane::ButtonSettings>();
    s.optionTextSettings = std::make_shared<orvane::TextSettings>();
    s.optionSpacing->paddingL = 7;
    s.optionGap = 4;
    s.isCallout = true;
    const auto c = s.clone();
    EXPECT_NE(c->buttonSettings, s.buttonSettings);
    EXPECT_NE(c->optionTextSettings, s.optionTextSettings);
    EXPECT_NE(c->optionSpacing, s.optionSpacing);
    EXPECT_EQ(c->optionSpacing->paddingL, 7);
    EXPECT_EQ(c->optionGap, 4u);
    EXPECT_TRUE(c->isCallout);
    EXPECT_THROW(SelectSettings().clone(), std::logic_error);
}
