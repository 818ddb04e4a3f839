// The game's part of the asset pack, under the names the app's asset registry asks for: the main,
// characters, board and boosters atlases with the skeletons drawn on them (the characters' with
// "idle_" + each expression and "win"), the dialogues' portraits, the board background,
// the track's clouds, zones "1" and "2" (their atlases, background tiles and entity files), the gift animation
// ("idle", "open", "idle_open", "end"), the dialogue and task pictures of the main atlas,
// the booster and lives pictures, the edition's two distance-field fonts, and the editor's atlas
// ("missing", "arrow") with its bitmap font. Plain shapes in
// colours drawn from each name, the same bytes on every build.
#pragma once

#include <cstdint>
#include <filesystem>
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
    // The board skeletons' death animations that release a power's victims while they play, and
    // the least length each needs so that its view outlives its last release: skeleton,
    // animation, seconds.
    struct DeathAnimation {
        std::string skeleton;
        std::string animation;
        double least;
    };
    static const std::vector<DeathAnimation>& deathAnimations();
    // One line for each death animation of the folder's board skeletons that is missing or
    // shorter than it needs to be.
    static std::vector<std::string> shortDeaths(const std::filesystem::path& folder);
    static const std::vector<std::string>& gridAnimations();
    static const std::vector<std::string>& boosterAnimations();
    static const std::vector<std::string>& boosterTypes();
    // Those offered on booster buttons, each with its icon on the main atlas.
    static const std::vector<std::string>& visibleBoosterTypes();
    // Zone "1": its entity pictures by name and its skeletal entities' animation folders.
    static const std::vector<std::string>& zoneImages();
    static const std::vector<std::string>& zoneSkeletons();
    // Zone "2": its entity pictures; its skeletal entities are the hero and the lighthouse.
    static const std::vector<std::string>& harbourImages();
    // The editor's bitmap font, baked from a system sans face; its page is a region of "SD/editor/editor".
    static constexpr const char* EDITOR_FONT = "arial_32_bitmap";
    // The editor atlas's "tile_iso_big", the cell of the track's editor grid: 8 × 43 by 8 × 25.
    static constexpr int GRID_TILE_WIDTH = 344;
    static constexpr int GRID_TILE_HEIGHT = 200;
    // The nine-slice centre of the editor atlas's "arrow": x, y, width, height.
    static constexpr int ARROW_CENTRE[4] = {51, 0, 82, 40};
    // The zones' heights in track pixels, as the story configuration gives them.
    static constexpr unsigned ZONE_HEIGHT = 2880;
    static constexpr unsigned HARBOUR_HEIGHT = 2160;
};

} // namespace assetgen
