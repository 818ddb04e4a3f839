/*
 * Holds dialog text as markup, escaping plain strings on the way in and taking trusted markup
 * unchanged.
 */
#include "orvane/display/Markup.h"

#include "runtime/classic/HtmlText.h"

namespace orvane {

Markup::Markup(std::string_view plain) : html_(rt::classic::HtmlText::escape(plain)) {}

Markup Markup::trusted(std::string markup) {
    Markup m;
    m.html_ = std::move(markup);
    return m;
}

Value Markup::escaped(const Value& params) {
    if (params.is_string())
        return rt::classic::HtmlText::escape(params.get_ref<const std::string&>());
    if (params.is_structured()) {
        Value out = params;
        // Recurses through nested arrays and objects; keys stay as they are, as do numbers,
        // booleans and null.
        for (auto& entry : out)
            entry = escaped(entry);
        return out;
    }
    return params;
}

} // namespace orvane
