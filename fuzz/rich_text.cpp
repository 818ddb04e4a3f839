// The classic text fields' small HTML on any text: spans whose formats lie over the base, and
// plain text that escaped and read again comes back as it was.
#include "runtime/classic/HtmlText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using rt::classic::HtmlText;
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    static const rt::classic::TextFormat base = [] {
        rt::classic::TextFormat format;
        format.font = "DejaVu Sans";
        format.size = 20;
        return format;
    }();
    const std::vector<HtmlText::Span> spans = HtmlText::parse(html, base);
    for (const HtmlText::Span& span : spans) {
        if (span.text.empty()) {
            std::fprintf(stderr, "rich_text: an empty span\n");
            std::abort();
        }
    }
    const std::string plain = HtmlText::plain(spans);
    if (HtmlText::plain(HtmlText::parse(HtmlText::escape(html), base)) != html) {
        std::fprintf(stderr, "rich_text: escaped text does not read back as it was\n");
        std::abort();
    }
    (void)HtmlText::parse(HtmlText::escape(plain), base);
    return 0;
}
