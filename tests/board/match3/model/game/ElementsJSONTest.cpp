/*
 * Reads walls, teleporters, layers and hidden shapes from JSON and writes them back. One
 * parameterised test runs each element through its reader and writer and compares the text, so
 * defaults that should be left out and the order of keys both count. Separate tests check that
 * malformed input is refused with a message naming the reader, and look at the fields behind the
 * JSON, such as lives, orientation and the class chosen.
 */
#include "board/BoardTestSupport.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/HiddenRectangle.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/LayerSpreader.h"
#include "match3/model/game/Teleporter.h"
#include "match3/model/game/Wall.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using orvane::Value;

struct Element {
    const char* name;
    std::function<Value(const Value&)> readWrite;
    const char* written; // the canonical form; it reads back unchanged
    const char* input;   // another form that reads as the canonical one, or null

    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const Element& e, std::ostream* os) { *os << e.name; }
};

Value wall(const Value& j) {
    return match3::Wall::fromJSON(j)->toJSON();
}
Value teleporter(const Value& j) {
    return match3::Teleporter::fromJSON(j)->toJSON();
}
Value layer(const Value& j) {
    return match3::Layer::fromJSON(j)->toJSON();
}
// Goes through LayerSpreader's own reader, whose default match is green where the plain layer's is
// blue.
Value spreader(const Value& j) {
    return match3::LayerSpreader::fromJSON(j)->toJSON();
}
// Serves both shapes and rectangles, since Hidden::fromJSON picks the class from the keys it
// finds.
Value hidden(const Value& j) {
    return match3::Hidden::fromJSON(j)->toJSON();
}

class ElementRoundTrip : public testing::TestWithParam<Element> {};

// The canonical text must survive a round trip, and the looser input must end as the same text.
// LayerPlain shows several rules at once: lives 0 becomes 1, the default "blue" is dropped and so
// is the unknown type. A wall differs here, because its lives of 0 are kept and mean immortal.
TEST_P(ElementRoundTrip, ReadsBackUnchanged) {
    const Element& e = GetParam();
    const Value written = Value::parse(e.written);
    EXPECT_EQ(e.readWrite(written).dump(), written.dump());
    if (e.input) {
        EXPECT_EQ(e.readWrite(Value::parse(e.input)).dump(), written.dump());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Elements, ElementRoundTrip, testing::Values(
    Element{"Wall", wall, "[1,1,1,2]", R"({"cells":[1,1,1,2]})"},
    Element{"WallImmortal", wall, R"({"cells":[1,1,1,2],"lives":0,"movesAllowed":false})", nullptr},
    Element{"WallLives", wall, R"({"cells":[3,0,2,0],"lives":3,"movesAllowed":false})", nullptr},
    Element{"WallMovesAllowed", wall, R"({"cells":[0,0,0,1],"lives":1,"movesAllowed":true})", nullptr},
    Element{"Teleporter", teleporter, "[0,0,4,7]", nullptr},
    Element{"LayerPlain", layer, R"({"lives":1})", R"({"match":"blue","lives":0,"type":"ignored"})"},
    Element{"LayerColourLives", layer, R"({"match":"red","lives":3})", nullptr},
    Element{"SpreaderGreen", spreader, R"({"type":"spreader"})", R"({"type":"spreader","match":"green"})"},
    Element{"SpreaderBlue", spreader, R"({"type":"spreader","match":"blue"})", nullptr},
    Element{"SpreaderOther", spreader, R"({"type":"spreader","match":"purple"})", nullptr},
    Element{"HiddenShape", hidden, R"({"type":"black","variant":"black","shape":[[0,0],[1,0],[1,1]],"ref":[2,3]})",
            R"({"shape":[[0,0],[1,0],[1,1]],"ref":[2,3]})"},
    Element{"HiddenFull", hidden,
            R"({"type":"gold","variant":"star","shape":[[0,0],[0,1]],"ref":[0,0],"orientation":"e"})", nullptr},
    Element{"HiddenRectangle", hidden, R"({"type":"red","variant":"red","rect":[3,2],"ref":[1,1]})",
            R"({"type":"red","rect":[3,2],"ref":[1,1],"orientation":"n"})"},
    Element{"HiddenRectangleTurned", hidden,
            R"({"type":"black","variant":"v2","rect":[2,1],"ref":[4,4],"orientation":"w"})", nullptr}),
    [](const testing::TestParamInfo<Element>& info) { return std::string(info.param.name); });
// clang-format on

TEST(ElementsJSONTest, MalformedElementsAreRefusedClearly) {
    // Accepts std::invalid_argument only; any other exception escapes the lambda and fails the
    // test.
    const auto refused = [](const std::function<void()>& read, const std::string& start) {
        try {
            read();
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // rfind with position 0 can match only at the very start, so it returns 0 for a
            // message with this prefix and npos otherwise.
            EXPECT_EQ(std::string(e.what()).rfind(start, 0), 0u) << e.what();
        }
    };
    refused([] { match3::Wall::fromJSON(Value("wall")); }, "Wall.fromJSON: invalid wall");
    refused([] { match3::Wall::fromJSON(Value::parse("[1,1,1]")); }, "Wall.fromJSON: cells");
    // Four whole numbers, but the cells (1, 1) and (3, 1) are two columns apart and so are not
    // neighbours.
    refused([] { match3::Wall::fromJSON(Value::parse("[1,1,3,1]")); }, "Wall.fromJSON: the cells");
    refused([] { match3::Wall::fromJSON(Value::parse(R"({"lives":2})")); }, "Wall.fromJSON: missing cells");
    refused([] { match3::Wall::fromJSON(Value::parse(R"({"cells":[0,0,0,1],"lives":-1})")); }, "Wall.fromJSON: lives");
    // A fractional coordinate is refused, not rounded.
    refused([] { match3::Teleporter::fromJSON(Value::parse("[0,0,1.5,2]")); }, "Teleporter.fromJSON");
    refused([] { match3::Layer::fromJSON(Value::parse(R"({"lives":"many"})")); }, "Layer.fromJSON: lives");
    refused([] { match3::Layer::fromJSON(Value::parse(R"({"match":3})")); }, "Layer.fromJSON: match");
    refused([] { match3::Hidden::fromJSON(Value::parse(R"({"ref":[1]})")); }, "Hidden.fromJSON: ref");
    refused([] { match3::Hidden::fromJSON(Value::parse(R"({"shape":[[0,0],[1]]})")); }, "Hidden.fromJSON: shape");
}

TEST(ElementsJSONTest, ReadValuesBehind) {
    // The cells (1, 1) and (1, 2) lie one above the other, so the wall between them is horizontal
    // and its y is the midpoint, 1.5.
    auto immortal = match3::Wall::fromJSON(Value::parse(R"({"cells":[1,1,1,2],"lives":0})"));
    EXPECT_FALSE(immortal->isMortal);
    EXPECT_TRUE(immortal->isHorizontal());
    EXPECT_DOUBLE_EQ(immortal->y(), 1.5);
    // The short array form gives a mortal wall. Its cells share a row, so it is vertical, at x =
    // (3 + 2) / 2 = 2.5.
    auto plain = match3::Wall::fromJSON(Value::parse("[3,0,2,0]"));
    EXPECT_TRUE(plain->isMortal);
    EXPECT_TRUE(plain->isVertical());
    EXPECT_DOUBLE_EQ(plain->x(), 2.5);
    EXPECT_EQ(plain->clone()->toJSON(), plain->toJSON());

    // A spreader has 0 lives and is not alive, yet it is still a spreader. Its clone must stay one
    // too, even when copied through a base pointer.
    auto spread = match3::LayerSpreader::fromJSON(Value::parse(R"({"type":"spreader"})"));
    EXPECT_EQ(spread->match, "green");
    EXPECT_TRUE(spread->isSpreader);
    EXPECT_FALSE(spread->isMortal);
    EXPECT_FALSE(spread->isAlive);
    EXPECT_TRUE(spread->clone()->isSpreader);
    EXPECT_EQ(spread->toString(), "[LayerSpreader type=spreader match=green lives=0]");

    // Lives are changed after reading, so the copy proves that clone takes the current 2 and not
    // the 3 from the JSON.
    auto layer = match3::Layer::fromJSON(Value::parse(R"({"match":"red","lives":3})"));
    layer->lives = 2;
    auto copy = layer->clone();
    EXPECT_EQ(copy->lives, 2u);
    EXPECT_EQ(copy->match, "red");
    EXPECT_EQ(copy->cell, nullptr);
    EXPECT_EQ(match3::Layer().toString(), "[Layer type=null match=blue lives=1]");

    // The "rect" key selects the rectangle class, and a missing variant takes the value of the
    // type.
    auto shape = match3::Hidden::fromJSON(Value::parse(R"({"type":"gold","rect":[2,2],"ref":[1,0]})"));
    EXPECT_NE(dynamic_cast<match3::HiddenRectangle*>(shape.get()), nullptr);
    EXPECT_EQ(shape->variant, "gold");
    EXPECT_EQ(shape->clone()->toJSON(), shape->toJSON());
}

} // namespace
