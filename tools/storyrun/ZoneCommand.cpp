#include "storyrun/ZoneCommand.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "storyrun/Cli.h"
#include "storyrun/Documents.h"
#include "storyrun/ExitCodes.h"
#include "storyrun/HeadlessApp.h"
#include "storyrun/Problems.h"

#include <filesystem>
#include <optional>

namespace storyrun {

using orvane::Value;

namespace {

std::string groupsText(const match3::TrackEntity& entity) {
    if (!entity.groups)
        return "none";
    Value list = Value::array();
    for (const std::string& group : *entity.groups)
        list.push_back(group);
    return list.dump(-1, ' ', false, Value::error_handler_t::replace);
}

} // namespace

int ZoneCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    bool atlas = false;
    if (const int code = Cli::documentAndSwitch(args, "zone", "--atlas", "zone", file, atlas, err))
        return code;
    Value document;
    if (const int code = Documents::load(file, document, err))
        return code;

    HeadlessApp headless({});
    auto& track = dynamic_cast<match3::CTrack&>(*headless.app().ctrack);
    match3::TrackZone zone(std::filesystem::path(file).stem().string());
    std::vector<std::string> warnings;
    {
        Problems problems;
        track.buildZone(document, zone);
        warnings = problems.messages();
    }
    if (atlas) {
        for (const std::string& image : match3::CTrack::getAtlasFiles(zone))
            out << image << '\n';
    } else {
        out << "color " << zone.color << '\n';
        for (const auto& entity : zone.entities)
            out << Documents::quoted(entity->id) << " groups " << groupsText(*entity) << " file "
                << Documents::quoted(entity->groupFile()) << " state "
                << match3::TrackEntity::getStateJSON(entity->state)
                       .dump(-1, ' ', false, Value::error_handler_t::replace)
                << '\n';
    }
    out.flush();
    for (const std::string& warning : warnings)
        err << Documents::oneLine(warning) << '\n';
    return warnings.empty() ? ExitCodes::OK : ExitCodes::INVALID_DOCUMENT;
}

} // namespace storyrun
