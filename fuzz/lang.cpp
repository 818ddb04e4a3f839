// A language file read into the language table, then every key looked up plain, with parameters
// for its placeholders and through its ":Lang" references, and numbers written with the file's
// separators.
#include "orvane/localization/Lang.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static orvane::Lang lang("fr");
    try {
        lang.changeFromText("fr", text);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    // The parameters any key may name, of each kind a caller passes.
    static const orvane::Value params = {{"n", 12345.5}, {"name", "Zoé"}, {"count", "7"},   {"time", 3725},
                                         {"x", nullptr}, {"flag", true},  {"list", {1, 2}}, {"obj", {{"a", 1}}}};
    const orvane::Value keys = orvane::Value::parse(text, nullptr, false);
    std::size_t looked = 0;
    if (keys.is_object()) {
        for (const auto& [key, unused] : keys.items()) {
            (void)lang.t(key);
            (void)lang.t(key, params);
            (void)lang.st("fallback", key, orvane::Value::object());
            if (++looked == 256)
                break;
        }
    }
    (void)lang.t("missing.key", params);
    for (double n : {0.0, 1.5, -1234567.891, 1e21, 999999.0})
        (void)lang.number(n), (void)lang.numberShort(n);
    return 0;
}
