// storyrun zone ZONE.json [--assets ASSETS.json] [--atlas]: the zone's entities as the track
// controller builds them (id, groups, file group and state, ids as JSON texts), then what the build
// warned of, with --assets the files the asset table lacks among it; with --atlas the zone's atlas
// list instead of the entities. Warnings exit 3 after the printout.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace storyrun {

class ZoneCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace storyrun
