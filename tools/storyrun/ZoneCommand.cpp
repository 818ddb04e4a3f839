/*
 * Turns a zone document into a TrackZone through the track controller of a headless app, then
 * prints the zone from that object, not from the document. Arguments and documents are dealt with
 * first, so a usage or load error returns before the app is built. Warnings are copied out during
 * the build and written after the listing, where they also decide the exit code.
 */
#include "storyrun/ZoneCommand.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/app/seams/IVCTrack.h"
#include "match3/controller/story/CTrack.h"
#include "match3/controller/story/StoryFactories.h"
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

// Keeps unset groups apart from an empty list: the first prints none, the second []. The dump
// stays on one line, and invalid UTF-8 is replaced instead of throwing.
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
    std::optional<std::string> assetsFile;
    bool atlas = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--atlas") {
            // A trailing --assets without a value, or a second --assets, fails this test and the
            // next one, so it ends as a usage error.
            atlas = true;
        } else if (arg == "--assets" && i + 1 < args.size() && !assetsFile) {
            // Stepping i here keeps the value from being read again as the zone file.
            assetsFile = args[++i];
        } else if (!arg.empty() && arg.front() != '-' && file.empty()) {
            file = arg;
        } else {
            err << "storyrun: zone: unexpected argument \"" << arg << "\"\n" << Cli::usage();
            return ExitCodes::USAGE;
        }
    }
    if (file.empty()) {
        err << "storyrun: zone: no zone document given\n" << Cli::usage();
        return ExitCodes::USAGE;
    }
    Value document;
    if (const int code = Documents::load(file, document, err))
        return code;
    Value assets;
    if (assetsFile)
        if (const int code = Documents::load(*assetsFile, assets, err))
            return code;

    match3::CMainFactories factories;
    // The story factories go in before the app is made from them, as the build below needs ctrack
    // to be a CTrack; the reference cast throws std::bad_cast otherwise.
    match3::StoryFactories::addTo(factories);
    HeadlessApp headless({}, factories);
    std::vector<std::string> warnings;
    match3::TrackZone zone(std::filesystem::path(file).stem().string());
    {
        // The messages must be taken inside this block, while the Problems object still exists.
        Problems problems;
        // The entities' files are then checked against the table, as the game checks them.
        if (assetsFile)
            headless.app().vctrack->setAssetData(assets);
        dynamic_cast<match3::CTrack&>(*headless.app().ctrack).buildZone(document, zone);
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
    // One warning is enough for INVALID_DOCUMENT, even though the listing has been printed in
    // full.
    return warnings.empty() ? ExitCodes::OK : ExitCodes::INVALID_DOCUMENT;
}

} // namespace storyrun
