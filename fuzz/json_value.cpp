// JSON text through the dynamic value: read with the nesting limit, written and read back equal,
// converted, walked and dumped. A pair [old, new] also goes through the member-data patch: the
// patch diff makes must apply, and new taken as a patch of old applies or is refused.
#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/ObjectUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

using orvane::JSONUtils;
using orvane::ObjectUtils;
using orvane::Value;

[[noreturn]] void fault(const char* what, const Value& value) {
    std::fprintf(stderr, "json_value: %s\n%s\n", what,
                 value.dump(-1, ' ', false, Value::error_handler_t::replace).c_str());
    std::abort();
}

void convert(const Value& value) {
    (void)JSONUtils::toBoolean(value);
    (void)JSONUtils::toInt(value);
    (void)JSONUtils::toUint(value);
    (void)JSONUtils::toNumber(value);
    (void)JSONUtils::toText(value);
    (void)ObjectUtils::isSet(value);
    (void)ObjectUtils::getClass(value);
    (void)ObjectUtils::keys(value);
    (void)ObjectUtils::values(value);
    std::size_t seen = 0;
    ObjectUtils::forEach(value, [&seen](const Value& item) {
        (void)JSONUtils::toText(item);
        return ++seen < 64;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Value value;
    try {
        value = JSONUtils::parse(text);
    } catch (const Value::exception&) {
        return 0;
    }
    if (JSONUtils::parse(value.dump()) != value)
        fault("the value does not read back as written", value);
    convert(value);
    for (const Value& item : value)
        convert(item);
    (void)ObjectUtils::toIndentedString(value, "value");

    if (!value.is_array() || value.size() != 2)
        return 0;
    const Value& before = value[0];
    const Value& after = value[1];
    (void)ObjectUtils::looseEquals(before, after);
    Value patch;
    try {
        patch = ObjectUtils::diff(before, after);
    } catch (const std::invalid_argument&) {
        // A change the patch format cannot carry: refused, as documented.
        return 0;
    }
    try {
        (void)ObjectUtils::applyDiff(before, patch);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "json_value: the patch diff made is refused: %s\n", e.what());
        fault("the pair", value);
    }
    try {
        const Value patched = ObjectUtils::applyDiff(before, after);
        (void)patched.dump();
    } catch (const std::invalid_argument&) {
    }
    Value merged = before;
    ObjectUtils::extend(true, merged, after);
    Value shallow = before;
    ObjectUtils::extend(shallow, after, before);
    return 0;
}
