// The game's part of the asset pack, under the names the app's asset registry asks for: the main,
// characters, board and boosters atlases with the skeletons drawn on them, the board background,
// the track's clouds, zone "1" (its atlas, background tiles and entity files), the gift animation,
// the booster and lives pictures, and the edition's two distance-field fonts. Plain shapes in
// colours drawn from each name, the same bytes on every build.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

class GamePack {
public:
    using Files = std::map<std::string, std::vector<std::uint8_t>>;

    GamePack() = delete;

    // Paths below the asset folder, such as "SD/main.png" and "SD/fonts/lobster_48.fnt".
    static Files build();

    // What it draws, by the names the registry uses.
    static const std::vector<std::string>& characters();
    static const std::vector<std::string>& gridAnimations();
    static const std::vector<std::string>& boosterAnimations();
    static const std::vector<std::string>& boosterTypes();
    // Those offered on booster buttons, each with its icon on the main atlas.
    static const std::vector<std::string>& visibleBoosterTypes();
    // Zone "1": its entity pictures by name and its skeletal entities' animation folders.
    static const std::vector<std::string>& zoneImages();
    static const std::vector<std::string>& zoneSkeletons();
    // The zone's height in track pixels, as the story configuration gives it.
    static constexpr unsigned ZONE_HEIGHT = 2880;
};

} // namespace assetgen
