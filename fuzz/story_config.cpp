// The story configuration ("story/config") as the start-up hands it on: its zones to the track
// controller, its chapter list to the story controller (each when present, as the app's data store
// does). The track then holds one zone per zone
// entry that is an object, its sorted ids are those zones' ids, and the configuration the editor
// writes back from the two controllers reads back the same.
#include "StorySupport.h"
#include "match3/controller/app/seams/ICStory.h"
#include "match3/controller/app/seams/ICTrack.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackZone.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using orvane::Value;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "story_config: %s\n", what);
    std::abort();
}

// The zone entries that are objects: the ones the track makes zones of.
std::size_t zoneEntries(const Value& zones) {
    const auto list = zones.is_object() ? zones.find("zones") : zones.end();
    if (list == zones.end() || !list->is_array())
        return 0;
    return static_cast<std::size_t>(
        std::count_if(list->begin(), list->end(), [](const Value& entry) { return entry.is_object(); }));
}

// The half of the configuration under the key; none when it is absent or null.
const Value* half(const Value& config, const char* key) {
    const auto found = config.is_object() ? config.find(key) : config.end();
    return found == config.end() || found->is_null() ? nullptr : &*found;
}

// As the start-up hands the loaded value on: each half that is present to its controller.
void handOn(match3::CMain& app, const Value& config) {
    if (const Value* zones = half(config, "zones"))
        app.ctrack->setZonesData(*zones);
    if (const Value* chapters = half(config, "story"))
        app.cstory->setStoryData(*chapters);
}

Value writtenBack(match3::CMain& app) {
    const auto& track = dynamic_cast<const match3::CTrack&>(*app.ctrack);
    const auto& story = dynamic_cast<const match3::CStory&>(*app.cstory);
    return Value{{"zones", track.getZonesData()}, {"story", story.getStoryData()}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    match3::CMain& app = fuzzing::storyApp();
    const Value config = fuzzing::contentValue(std::string_view(reinterpret_cast<const char*>(data), size));
    handOn(app, config);

    const auto& track = dynamic_cast<const match3::CTrack&>(*app.ctrack);
    const auto& story = dynamic_cast<const match3::CStory&>(*app.cstory);
    if (const Value* zones = half(config, "zones")) {
        if (!track.track)
            fault("the zones made no track");
        const match3::Track& made = *track.track;
        if (made.zones.size() != zoneEntries(*zones) || made.zoneIds.size() != made.zones.size())
            fault("the track holds another number of zones than the configuration lists");
        if (!std::is_sorted(made.zoneIds.begin(), made.zoneIds.end()))
            fault("the zone ids are not sorted");
        std::vector<std::string> ids;
        ids.reserve(made.zones.size());
        for (const auto& zone : made.zones)
            ids.push_back(zone->id);
        std::sort(ids.begin(), ids.end());
        if (ids != made.zoneIds)
            fault("the sorted zone ids are not the zones' ids");
    }
    if (half(config, "story") && !story.story)
        fault("the chapter list made no story");
    if (story.story)
        for (const auto& chapter : story.story->chapters)
            if (chapter->story != story.story.get() || chapter->isLoaded)
                fault("a chapter of the configuration is not an unloaded chapter of the story");

    // What the editor saves as "story/config", taken again.
    const Value written = writtenBack(app);
    handOn(app, written);
    if (writtenBack(app) != written)
        fault("the configuration written back reads back differently");
    return 0;
}
