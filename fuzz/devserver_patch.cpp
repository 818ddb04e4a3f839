// The stand-in server's save difference on a parsed pair [stored, difference], each read as the
// request's data is: a new state that is an object, or a refusal (ApiError), never anything else.
#include "devserver/ApiError.h"
#include "devserver/DataPatch.h"
#include "devserver/JsonInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Json = nlohmann::ordered_json;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json pair;
    try {
        pair = devserver::JsonInput::parse(text, "data");
    } catch (const devserver::ApiError&) {
        return 0;
    }
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_object())
        return 0;
    try {
        const Json state = devserver::DataPatch::apply(pair[0], pair[1]);
        if (!state.is_object()) {
            std::fprintf(stderr, "devserver_patch: the new state is no object\n");
            std::abort();
        }
        (void)state.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const devserver::ApiError&) {
    }
    return 0;
}
