// storyrun shot [--content DIR] --zone ID[,ID] --out FILE [--size WxH] [--editor] [--select ID,...]
// [--dump]: the zones stood between their cloud edges in the track view, drawn offscreen with the
// GL renderer into a PNG, the camera at the first zone's start. Picture entities show their
// pictures from the asset folder beside the content folder; --editor builds the view in editor
// mode and --select selects entities as the track editor does. --dump prints the geometry.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace storyrun {

class ShotCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace storyrun
