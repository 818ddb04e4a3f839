// What the classic dialogs put into their rich text fields: plain text, shown as it is, or markup
// of the app's own texts (the language table's), whose values must be escaped before they are
// filled in. Only the small tag list of the classic text fields is honoured.
#pragma once

#include "orvane/utils/Value.h"

#include <string>
#include <string_view>

namespace orvane {

class Markup {
public:
    Markup() = default;
    // Plain text: markup characters in it are shown, never read as tags.
    Markup(std::string_view plain);
    Markup(const std::string& plain) : Markup(std::string_view(plain)) {}
    Markup(const char* plain) : Markup(std::string_view(plain ? plain : "")) {}

    // Markup the app wrote itself (a text of the language table, filled with escaped values).
    static Markup trusted(std::string markup);
    // The parameters with every text in them escaped, ready for Lang::t.
    static Value escaped(const Value& params);

    const std::string& html() const { return html_; }
    bool empty() const { return html_.empty(); }
    bool operator==(const Markup&) const = default;

private:
    std::string html_;
};

} // namespace orvane
