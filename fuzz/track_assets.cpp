// The asset table ("track/assets") as the start-up hands it to the track view-controller: a
// metrics record for every file it lists, and the table that the editor saves back from the
// records, which taken again gives the same table.
#include "StorySupport.h"
#include "match3/model/track/TrackAsset.h"
#include "match3/viewcontroller/story/VCTrack.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using orvane::Value;

[[noreturn]] void fault(const char* what, const std::string& file = {}) {
    std::fprintf(stderr, "track_assets: %s %s\n", what,
                 Value(file).dump(-1, ' ', false, Value::error_handler_t::replace).c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    match3::CMain& app = fuzzing::storyApp();
    const Value table = fuzzing::contentValue(std::string_view(reinterpret_cast<const char*>(data), size));
    match3::VCTrack views(&app);
    views.setAssetData(table);
    if (table.is_object()) {
        for (const auto& [file, entry] : table.items()) {
            if (views.listsAsset(file) != true)
                fault("a file of the table is not listed", file);
            const auto record = views._assets.find(file);
            if (record == views._assets.end() || views.getTrackAsset(file) != record->second)
                fault("a file of the table has no record", file);
            (void)record->second->toJSON();
        }
    } else if (!views._assets.empty()) {
        fault("a table that is no object made records");
    }

    const Value written = views.getAssetData();
    match3::VCTrack again(&app);
    again.setAssetData(written);
    if (again.getAssetData() != written)
        fault("the table as the editor saves it reads back differently");
    return 0;
}
