// A zone document ("track/zone/" + id) built as the track controller builds a zone, the files of its
// entities checked against an asset table ("track/assets") that follows the document after a NUL
// byte. Every entity then has an id of its own, and the zone as the editor saves it builds back into
// the same entities; the atlas list, the file check before a load and the restore that a replay
// starts from run over them too.
#include "StorySupport.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "match3/viewcontroller/story/VCTrack.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using match3::TrackZone;
using orvane::Value;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "zone: %s\n", what);
    std::abort();
}

// The ids and files of the zone's entities, in their order.
std::vector<std::string> entitiesOf(const TrackZone& zone) {
    std::vector<std::string> out;
    for (const auto& entity : zone.entities) {
        out.push_back(entity->id);
        out.push_back(entity->file());
    }
    return out;
}

void build(match3::CMain& app, const Value& document, TrackZone& zone) {
    dynamic_cast<match3::CTrack&>(*app.ctrack).buildZone(document, zone);
    zone.isLoaded = true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    match3::CMain& app = fuzzing::storyApp();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const Value document = fuzzing::contentValue(input.substr(0, split));
    // A view-controller of its own each time: its records would pile up over a run.
    auto views = std::make_shared<match3::VCTrack>(&app);
    if (split != std::string_view::npos)
        views->setAssetData(fuzzing::contentValue(input.substr(split + 1)));
    app.vctrack = views;

    TrackZone zone("fuzz", "Fuzz", TrackZone::DEFAULT_HEIGHT);
    build(app, document, zone);
    if (zone.entitiesById.size() != zone.entities.size())
        fault("two entities share an id");
    for (const auto& entity : zone.entities) {
        const auto byId = zone.entitiesById.find(entity->id);
        if (entity->zone != &zone || byId == zone.entitiesById.end() || byId->second != entity)
            fault("an entity is not the zone's entity of its id");
        if (entity->id.find('#') == std::string::npos)
            fault("an entity keeps an id without a number");
        if (entity->stateInitial() != entity->state)
            fault("an entity starts in another state than its initial one");
        (void)match3::VCTrack::isAllowedFile(entity->file());
    }
    (void)match3::CTrack::getAtlasFiles(zone);
    zone.restore();

    // What the editor saves, built again.
    TrackZone again("fuzz", "Fuzz", TrackZone::DEFAULT_HEIGHT);
    build(app, zone.toJSON(), again);
    if (entitiesOf(again) != entitiesOf(zone) || again.color != zone.color)
        fault("the zone as the editor saves it builds other entities");
    return 0;
}
