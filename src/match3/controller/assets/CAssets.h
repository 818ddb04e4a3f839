// The app's asset registry: the shell's loader with skeletal animations, plus the names and paths of
// the game's assets. loadStart loads what the boot needs (main and characters atlases, the board's
// atlas, animations and background, the track's clouds, as ASSET_MODE asks); loadTrackZoneAssets
// loads what a zone shows when it comes on screen; the getters serve the board, story, track,
// booster and HUD views from the cache. The edition fills the font, character, animation and
// booster hooks, which do nothing here.
#pragma once

#include "orvane/minigames/MiniGameAssetsSkeletal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace match3 {

class Booster;
class CMain;
class TrackZone;

class CAssets : public orvane::MiniGameAssetsSkeletal {
public:
    // The extension of the game's textures and of the track's entity files: what the asset pack
    // holds.
    static constexpr const char* EX = "png";
    static constexpr const char* EX_TRACK = "png";
    // Scale factors of the game's and the track's textures, times the definition's.
    static constexpr double SC = 1;
    static constexpr double SC_TRACK = 1;

    explicit CAssets(CMain* cmain);

    CMain* const cmain;
    // Names of the board's animations, loaded at start; none here.
    std::vector<std::string> gridSkeletals;
    // The textures of the last zone atlas loaded, by name; none before the first.
    std::optional<std::map<std::string, TexturePtr>> trackAtlasCache;

    // Every start asset, started together; the first failure rejects. In the story editor the
    // editor's assets too, whose failure is only logged.
    orvane::Promise<bool> loadStart() override;
    virtual orvane::Promise<void> loadFonts();
    // The editor's atlas and its bitmap font, registered under its name with the atlas region of
    // that name; loaded once.
    orvane::Promise<void> loadEditor();

    // The zone's entity files through the track view-controller, its background tiles and its
    // atlas. Tiles and atlas never fail the load; a missing entity file does. A zone id that is not
    // one plain path part rejects "invalidData" before anything loads.
    orvane::Promise<void> loadTrackZoneAssets(const TrackZone& zone);
    // Failures of single tiles are left to the caller.
    orvane::Promise<void> loadTrackZoneBackgrounds(const TrackZone& zone);
    // In tile order; a tile not loaded is null.
    std::vector<TexturePtr> getTrackZoneBackgrounds(const TrackZone& zone) const;
    // Entity file paths may use backslashes. The zone atlas's texture named by the part after the
    // last backslash, when it holds one; else the texture at the path.
    orvane::Promise<TexturePtr> loadTrackImage(const std::string& path);
    orvane::Promise<SkeletonPtr> loadTrackSkeletal(const std::string& path);

    // "track/zones/" + id, "track/backgrounds/zone_" + id + "_background_" + i.
    static std::string zoneAtlasName(const std::string& zoneId);
    static std::string zoneBackgroundName(const std::string& zoneId, unsigned tile);
    // The track's tile count rule: ceil(height × (1024 / 1440) / (1024 − 4)), in whole numbers so
    // that 1440 gives 2 and 1434 gives 1.
    static unsigned zoneTileCount(std::uint64_t height);

    TexturePtr getMainTexture(const std::string& name) const;
    SkeletonPtr getCharacterSkeletal(const std::string& character) const;
    // "grid/" + name in the board's atlas, also when the atlas names it with ".png".
    TexturePtr getGridTexture(const std::string& name) const;
    SkeletonPtr getGridSkeletal(const std::string& name) const;
    SkeletonPtr getBoosterSkeletal(const std::string& name) const;
    TexturePtr getGameBackground() const;

    // Booster and lives pictures and animations: loads resolve true at once, getters give null,
    // unloads do nothing.
    virtual orvane::Promise<bool> loadBoosterSkeletal(const std::string& name);
    virtual orvane::Promise<bool> loadBoosterAnimation(const Booster& booster);
    virtual void unloadBoosterAnimation(const Booster& booster);
    virtual orvane::Promise<bool> loadBoosterPurchase(const Booster& booster);
    virtual TexturePtr getBoosterPurchase(const Booster& booster) const;
    virtual void unloadBoosterPurchase(const Booster& booster);
    virtual orvane::Promise<bool> loadBoosterCellSelector();
    virtual void unloadBoosterCellSelector();
    virtual orvane::Promise<bool> loadLivesDisplay();
    virtual TexturePtr getLivesDisplay() const;
    virtual void unloadLivesDisplay();

    static constexpr const char* MAIN = "main";
    static constexpr const char* CHARACTERS = "characters";
    static constexpr const char* GRID = "game/grid";
    static constexpr const char* BOOSTERS = "game/boosters";
    static constexpr const char* GAME_BACKGROUND = "game/background";
    static constexpr const char* TRACK_CLOUDS = "track/backgrounds/clouds";
    // The story editor's atlas: its font's page, the stand-in for a track picture that failed to
    // load and the tile of the track's editor grid.
    static constexpr const char* EDITOR_ATLAS = "editor/editor";
    static constexpr const char* EDITOR_FONT = "arial_32_bitmap";
    static constexpr const char* EDITOR_MISSING = "missing";
    static constexpr const char* EDITOR_GRID_TILE = "tile_iso_big";
    static std::string gridSkeletalName(const std::string& name);
    static std::string boosterSkeletalName(const std::string& name);
    static std::string characterSkeletalName(const std::string& character);

protected:
    // The main atlas; the edition adds what loads with it.
    virtual orvane::Promise<void> loadMain();
    // The characters atlas; the edition adds the characters' skeletons on it.
    virtual orvane::Promise<void> loadCharacters();
    // Each loaded once.
    orvane::Promise<AtlasPtr> loadGridAtlas();
    orvane::Promise<AtlasPtr> loadBoostersAtlas();

private:
    orvane::Promise<void> loadTrackZoneAtlas(const TrackZone& zone);

    std::optional<orvane::Promise<void>> editor_;
    std::optional<orvane::Promise<AtlasPtr>> gridAtlas_;
    std::optional<orvane::Promise<AtlasPtr>> boostersAtlas_;
};

} // namespace match3
