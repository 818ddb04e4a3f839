// The small HTML of classic text fields: <b>, <i>, <u>, <br>, <p>, <font color="#RRGGBB" size="N"
// face="…"> and <a href="…">, with the entities &lt; &gt; &amp; &quot; &apos; &#N; &#xN;. Other
// tags are dropped and their text kept; a stray '<' or '&' is taken as text.
#pragma once

#include "runtime/classic/TextFormat.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt::classic {

class HtmlText {
public:
    struct Span {
        std::string text; // UTF-8; "\n" breaks the line
        TextFormat format;
    };

    HtmlText() = delete;

    // The text's spans, each format laid over base.
    static std::vector<Span> parse(std::string_view html, const TextFormat& base);
    // Text made safe to put into HTML: markup characters become entities.
    static std::string escape(std::string_view text);
    // The plain text of spans.
    static std::string plain(const std::vector<Span>& spans);
};

} // namespace rt::classic
