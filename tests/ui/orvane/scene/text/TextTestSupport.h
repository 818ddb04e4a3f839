// Shared set-up of the label tests: the toolkit's test display with a bitmap font "Block" of the
// capitals, the digits and the blank only, each 25 points wide at its own size of 32, lines 36
// high.
#pragma once

#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Texture.h"
#include "ui/UiTestSupport.h"

#include <memory>
#include <string>

namespace ui_test {

inline std::string blockFontXml() {
    std::string chars;
    int count = 0;
    const auto add = [&](int id) {
        chars += "<char id=\"" + std::to_string(id) +
                 "\" x=\"0\" y=\"0\" width=\"25\" height=\"32\" xoffset=\"0\" yoffset=\"2\" xadvance=\"25\" "
                 "page=\"0\" chnl=\"15\"/>";
        ++count;
    };
    add(' ');
    for (int c = '0'; c <= '9'; ++c)
        add(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        add(c);
    return "<?xml version=\"1.0\"?><font><info face=\"block\" size=\"32\"/>"
           "<common lineHeight=\"36\" base=\"32\" scaleW=\"256\" scaleH=\"256\" pages=\"1\"/>"
           "<pages><page id=\"0\" file=\"block.png\"/></pages><chars count=\"" +
           std::to_string(count) + "\">" + chars + "</chars></font>";
}

class BlockFontTest : public DisplayTest {
protected:
    BlockFontTest() {
        auto page =
            rt::Texture::fromBitmapData(rt::BitmapCodec::filled(256, 256, 0xFFFFFF, 255), {}, nullptr, renderer);
        scene.registerBitmapFont(std::make_shared<rt::BitmapFont>(page, blockFontXml()), "Block");
    }
};

} // namespace ui_test
