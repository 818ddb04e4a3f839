// Shared set-up of the text tests: the headless scene and a bitmap font "Mono" with round metrics
// (size 10, lines 12 high, baseline 9; letters and digits 10 wide, the space 5) that lacks "Q".
#pragma once

#include "runtime/display/BitmapFont.h"
#include "runtime/runtime/display/DisplayTestSupport.h"
#include "runtime/text/TextField.h"
#include "runtime/text/Utf8.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace text_test {

// The drawn characters stand 25 to a row in cells of 10 × 12, which keeps them inside 256 × 256:
// index 25 starts the second row at x 0, y 12, and the last of the 66 sits at x 150, y 24.
inline std::string monoFontXml(std::string_view face = "Mono") {
    const std::string drawn = "ABCDEFGHIJKLMNOPRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,-!?";
    // The space has no area, just an advance, so it moves the pen without drawing. The scale
    // values match the texture that registerMono creates.
    std::string xml = "<font><info face=\"" + std::string(face) +
                      "\" size=\"10\"/><common lineHeight=\"12\" base=\"9\" scaleW=\"256\" scaleH=\"256\"/><chars>"
                      "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" "
                      "xadvance=\"5\" page=\"0\"/>";
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        xml += "<char id=\"" + std::to_string(int(drawn[i])) + "\" x=\"" + std::to_string(i % 25 * 10) + "\" y=\"" +
               std::to_string(i / 25 * 12) + "\" width=\"8\" height=\"10\" xoffset=\"1\" yoffset=\"1\" " +
               "xadvance=\"10\" page=\"0\"/>";
    }
    // 65 and 86 are A and V, so "AV" is 18 wide; the pair is ordered, and "VA" stays at 20.
    xml += "</chars><kernings><kerning first=\"65\" second=\"86\" amount=\"-2\"/></kernings></font>";
    return xml;
}

class TextTest : public display_test::SceneTest {
protected:
    // mono refers to the font by name, so it has to be registered before a test lays out a field.
    // A derived fixture with its own SetUp must call this one.
    void SetUp() override { registerMono(); }

    std::shared_ptr<rt::BitmapFont> registerMono(const std::string& name = "Mono") {
        auto font = std::make_shared<rt::BitmapFont>(texture(256, 256), monoFontXml(name));
        scene.registerBitmapFont(font, name);
        return font;
    }

    // A field in "Mono" at its own size, top-left aligned unless told otherwise.
    static std::shared_ptr<rt::TextField> mono(double width, double height, std::string text,
                                               std::string_view horizontal = "left",
                                               std::string_view vertical = "top") {
        return std::make_shared<rt::TextField>(width, height, std::move(text),
                                               rt::TextFormat("Mono", -1, 0xFFFFFF, false, horizontal, vertical));
    }

    // The text of each line, trailing spaces dropped.
    static std::vector<std::string> lineTexts(const rt::TextField& field) {
        std::u32string cps;
        // firstChar and endChar count code points, so the text is decoded before it is cut; as
        // byte offsets they would be wrong after a multi-byte character.
        rt::Utf8::decode(field.text(), cps);
        std::vector<std::string> out;
        for (const auto& line : field.layout().lines()) {
            std::u32string part = cps.substr(line.firstChar, line.endChar - line.firstChar);
            // Strips U+0020 alone; a no-break space stays.
            while (!part.empty() && part.back() == U' ')
                part.pop_back();
            std::string utf8;
            for (char32_t c : part)
                utf8 += encode(c);
            out.push_back(utf8);
        }
        return out;
    }

    // Picks the length by value: U+00A0 becomes C2 A0 and U+202F becomes E2 80 AF. The input comes
    // from the decoder, which has already replaced surrogates and values that are too large, so
    // nothing is checked here.
    static std::string encode(char32_t c) {
        std::string s;
        if (c < 0x80) {
            s += char(c);
        } else if (c < 0x800) {
            // The comma operator runs left to right, which puts the lead byte first.
            s += char(0xC0 | c >> 6), s += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += char(0xE0 | c >> 12), s += char(0x80 | (c >> 6 & 0x3F)), s += char(0x80 | (c & 0x3F));
        } else {
            s += char(0xF0 | c >> 18), s += char(0x80 | (c >> 12 & 0x3F)), s += char(0x80 | (c >> 6 & 0x3F)),
                s += char(0x80 | (c & 0x3F));
        }
        return s;
    }
};

} // namespace text_test
