/*
 * Checks that each kind of gem survives the way from template to gem and back. A table of
 * templates drives one round trip test: the factory builds a gem, its type writes it out again,
 * and the text is compared with the canonical form. The remaining tests cover what the round trip
 * does not show, such as filled-in defaults, links between types and the refusal of malformed
 * templates. The factory is the one from the test support, so its choices, such as blue for "?",
 * are part of the expected results.
 */
#include "board/BoardTestSupport.h"
#include "match3/model/game/gems/spawns/Spawn.h"

#include <gtest/gtest.h>

namespace {

using board_test::TestGemFactory;
using orvane::Value;

// One row of the table. The canonical form leaves out what equals a default: a green gem with one
// life and a quantity of 1 is written as plain "green". Where a default has to be visible it is
// written in full, so the power "z" comes back with its radius of 2.
struct Kind {
    const char* name;
    const char* written; // the canonical template; it reads back unchanged
    const char* input;   // another template that reads as the canonical one, or null
    const char* kindClass;

    // GoogleTest finds this function by argument lookup and prints the name in its messages,
    // instead of the raw bytes of the struct.
    friend void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }
};

// Carries no state of its own. It ties the test body to the rows, and each row runs with a fresh
// factory.
class GemKindRoundTrip : public testing::TestWithParam<Kind> {};

TEST_P(GemKindRoundTrip, ReadsBackUnchanged) {
    const Kind& k = GetParam();
    TestGemFactory factory;
    const Value written = Value::parse(k.written);
    auto gem = factory.createGemFromTemplate(written);
    // Checked apart from the text, since a template read as the wrong kind could still write
    // matching output.
    EXPECT_STREQ(gem->type->className(), k.kindClass);
    const Value out = gem->type->toJSON(*gem);
    EXPECT_EQ(out.dump(), written.dump());
    // Reads the output once more, to show that what a type writes is itself a valid template that
    // has settled and does not drift with each pass.
    auto again = factory.createGemFromTemplate(out);
    EXPECT_EQ(again->type->toJSON(*again).dump(), written.dump());
    // Rows without a second spelling hold null here and skip this step. Otherwise the looser
    // template must end in the same canonical text: a generator with an amount of 0, for example,
    // is written with 3.
    if (k.input) {
        auto read = factory.createGemFromTemplate(Value::parse(k.input));
        EXPECT_EQ(read->type->toJSON(*read).dump(), written.dump());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, GemKindRoundTrip, testing::Values(
    Kind{"Normal", R"("green")", R"({"match":"green","lives":1,"quantity":1})", "TypeNormal"},
    Kind{"NormalVariant", R"({"match":"green","variant":"leaf"})", R"({"match":"green","variant":"leaf"})", "TypeNormal"},
    Kind{"NormalLine", R"({"match":"red","power":"h"})", R"({"match":"red","power":{"powerType":"h"}})", "TypeNormal"},
    Kind{"NormalColumn", R"({"match":"red","power":"v"})", nullptr, "TypeNormal"},
    Kind{"NormalCross", R"({"match":"red","power":"+"})", nullptr, "TypeNormal"},
    Kind{"NormalDiagonal", R"({"match":"red","power":"x"})", nullptr, "TypeNormal"},
    Kind{"NormalZone", R"({"match":"red","power":{"powerType":"z","radius":2}})", R"({"match":"red","power":"z"})",
         "TypeNormal"},
    Kind{"NormalZoneRadius", R"({"match":"red","power":{"powerType":"z","radius":4}})",
         R"({"match":"red","power":"z","radius":4})", "TypeNormal"},
    Kind{"NormalFly", R"({"match":"yellow","power":"f"})", nullptr, "TypeNormal"},
    Kind{"NormalTicking", R"({"match":"blue","props":[{"type":"ticking","lives":7}]})", nullptr, "TypeNormal"},
    Kind{"NormalTickingNoLives", R"({"match":"blue","props":[{"type":"ticking","lives":0}]})",
         R"({"match":"blue","props":[{"type":"ticking"}]})", "TypeNormal"},
    Kind{"NormalQuantity", R"({"match":"blue","quantity":3})", nullptr, "TypeNormal"},
    Kind{"Placeholder", R"("blue")", R"("?")", "TypeNormal"},
    Kind{"Joker", R"("!?")", R"({"match":"!?"})", "TypeNormal"},
    Kind{"Powerful", R"({"type":"powerful","power":"bomb"})", nullptr, "TypePowerful"},
    Kind{"Collectible", R"({"type":"collectible","match":"red"})", nullptr, "TypeCollectible"},
    Kind{"CollectibleVariant", R"({"type":"collectible","match":"red","variant":"key"})", nullptr, "TypeCollectible"},
    Kind{"Droppable", R"({"type":"drop","match":"cyan"})", nullptr, "TypeDroppable"},
    Kind{"DroppableNoColour", R"({"type":"drop"})", nullptr, "TypeDroppable"},
    Kind{"Box", R"({"type":"box"})", R"({"type":"box","lives":0})", "TypeBox"},
    Kind{"BoxLivesVariant", R"({"type":"box","variant":"wood","lives":3})", nullptr, "TypeBox"},
    Kind{"Blocker", R"({"type":"blocker"})", nullptr, "TypePowerBlocker"},
    Kind{"MultiCell", R"({"type":"multicell","size":[2,2],"content":"blue"})", R"({"type":"multicell","size":[2,2]})",
         "TypeMultiCell"},
    Kind{"MultiCellLives", R"({"type":"multicell","lives":3,"size":[3,1],"content":{"type":"collectible","match":"red"}})",
         nullptr, "TypeMultiCell"},
    Kind{"Invisible", R"({"type":"invisible"})", nullptr, "TypeInvisible"},
    Kind{"Wrapper", R"({"type":"wrapper","variant":"m","gem":"red"})", R"({"type":"wrapper","gem":"red","lives":0})",
         "TypeWrapper"},
    Kind{"WrapperNeighbour", R"({"type":"wrapper","variant":"nb","lives":2,"gem":{"type":"collectible","match":"wrapped_nb"}})",
         nullptr, "TypeWrapper"},
    Kind{"WrapperPower", R"({"type":"wrapper","variant":"mb","power":"v","gem":{"match":"red","props":[{"type":"ticking","lives":4}]}})",
         nullptr, "TypeWrapper"},
    Kind{"Creeper", R"({"type":"creeper"})", nullptr, "TypeCreeper"},
    Kind{"Spreader", R"({"type":"spreader"})", nullptr, "TypeSpreader"},
    Kind{"Chest", R"({"type":"chest"})", nullptr, "TypeChest"},
    Kind{"Generator", R"({"type":"generator","lives":-1,"generation":{"gem":"red","triggers":3,"amount":3}})",
         R"({"type":"generator","generation":{"gem":"red","amount":0}})", "TypeGenerator"},
    Kind{"GeneratorSettings", R"({"type":"generator","variant":"mill","lives":-1,"generation":{"gem":{"type":"box","lives":2},"triggers":2,"amount":5}})",
         nullptr, "TypeGenerator"}),
    [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });
// clang-format on

TEST(GemKindsJSONTest, ReadersPassTheTemplateToTheFactory) {
    TestGemFactory factory;
    // The "?" inside the wrapper is resolved by the factory, here to blue, and the wrapper's type
    // takes over that colour. The variant is absent and becomes "m".
    auto wrapper = factory.createGemFromTemplate(Value::parse(R"({"type":"wrapper","gem":"?"})"));
    EXPECT_EQ(wrapper->type->variant, "m");
    EXPECT_EQ(wrapper->type->match, "blue");
    EXPECT_TRUE(wrapper->isRegenerable);
    // This is the very type object of the gem in respawn and not an equal copy.
    EXPECT_EQ(wrapper->type->respawnType, wrapper->respawn->gem->type.get());

    auto generator = factory.createGemFromTemplate(
        Value::parse(R"({"type":"generator","generation":{"gem":"red","amount":4,"triggers":0}})"));
    // Casting to a reference throws std::bad_cast if the factory built another kind, so the test
    // fails here instead of reading wrong fields.
    const auto& kind = dynamic_cast<const match3::TypeGenerator&>(*generator->type);
    EXPECT_EQ(kind.amount, 4u);
    // A trigger count of 0 is treated like a missing one and becomes 3, while the given amount of
    // 4 stays.
    EXPECT_EQ(kind.triggers, 3u);
    EXPECT_TRUE(kind.hasOnDamagedBehavior && kind.hasOnDeathBehavior);
    // Both names refer to one shared type, so the generator and the gem it generates agree on it.
    EXPECT_EQ(kind.underlyingType, kind.generated->type);

    // No content is given, so the factory supplies one, and it is marked as regenerable. The two
    // sizes differ so that swapped dimensions would be noticed.
    auto multi = factory.createGemFromTemplate(Value::parse(R"({"type":"multicell","size":[2,3]})"));
    const auto& block = dynamic_cast<const match3::TypeMultiCell&>(*multi->type);
    EXPECT_EQ(block.size, (std::vector<unsigned>{2, 3}));
    EXPECT_TRUE(block.content->isRegenerable);

    // A joker made without a template (the editor's "?" cells) writes as "?".
    auto joker = factory.createGemAny();
    // A joker read from "!?" is written as "!?", so the two origins stay apart. Reading this "?"
    // back through the test factory would give a blue gem and no joker.
    EXPECT_EQ(joker->type->toJSON(*joker), "?");
    EXPECT_EQ(joker->triggerMatch, nullptr);

    // A normal gem can carry properties and a box cannot.
    EXPECT_TRUE(factory.createGemFromTemplate(Value("red"))->type->hasProperties);
    EXPECT_FALSE(factory.createGemFromTemplate(Value::parse(R"({"type":"box"})"))->type->hasProperties);
}

TEST(GemKindsJSONTest, MalformedTemplatesAreRefusedClearly) {
    TestGemFactory factory;
    // The rows cover a missing inner gem for a wrapper and for a generator, a size with one
    // number, a size of zero, lives given as text and a colour given as a number. Each must end in
    // std::invalid_argument, so callers can handle bad templates in one place.
    for (const char* bad : {R"({"type":"wrapper"})", R"({"type":"generator","generation":{"amount":3}})",
                            R"({"type":"multicell","size":[2]})", R"({"type":"multicell","size":[0,2]})",
                            R"({"type":"box","lives":"x"})", R"({"match":7})"}) {
        EXPECT_THROW(factory.createGemFromTemplate(Value::parse(bad)), std::invalid_argument) << bad;
    }
}

} // namespace
