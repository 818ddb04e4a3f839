// storyrun play [--content DIR] [--record JSON] [--paragraph ID] [--taps auto|none] [--skip-at N]
// [--print steps|events|states] [--shot-at S --out FILE]: the app headless against the stand-in in
// this process, on the manual clock, with the track view and the dialogue overlay on its screen,
// plays the story on as at start-up, or one paragraph of the current chapter. --taps auto taps
// once each dialogue line has been shown a second; --skip-at N taps the skip text while the
// Nth line shows. --print steps gives each step's start and end in seconds from the first paragraph's
// start (--shot-at counts from there too),
// events the analytics events and the player's log lines, states the zone's entity states at the
// end; --shot-at draws that moment offscreen with the GL renderer into a PNG.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace storyrun {

class PlayCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

} // namespace storyrun
