// Bitmap-font XML over a page texture: a font or a FormatError; a font is registered with the
// scene and lays out a text of its characters, kerning included.
#include "FuzzSupport.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/FormatError.h"
#include "runtime/text/TextFormat.h"
#include "runtime/text/TextLayout.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto page = fuzzing::display().texture(256, 256);
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<rt::BitmapFont> font;
    try {
        font = std::make_shared<rt::BitmapFont>(page, xml);
    } catch (const rt::FormatError&) {
        return 0;
    }
    (void)font->charIds();
    rt::Scene& scene = fuzzing::display().scene();
    scene.registerBitmapFont(font, "Fuzzed");
    rt::TextLayout::Box box;
    box.width = 200;
    box.height = 100;
    (void)rt::TextLayout::measure("AV Wa 12\n\xC3\xA9t\xC3\xA9 ok", rt::TextFormat("Fuzzed", 20), box);
    box.autoScale = true;
    (void)rt::TextLayout::measure("AVAVAVAV AVAV", rt::TextFormat("Fuzzed", 48), box);
    scene.unregisterBitmapFont("Fuzzed", false);
    return 0;
}
