/*
 * Names, loads and hands out the pictures and skeletons of the board, the characters and the story
 * track. Loads of different types are reduced to void promises and joined, so a caller waits on
 * one promise. The promises of the grid, booster and editor loads are kept and given out again, so
 * repeated calls share one load. A zone load fills trackAtlasCache before it asks the track view
 * for image states, because loadTrackImage looks there before it turns to single files. Getters
 * rebuild the names the loaders used, so both sides must go through the same name functions.
 */
#include "match3/controller/assets/CAssets.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/seams/IVCTrack.h"
#include "match3/model/track/TrackEntity.h"
#include "match3/model/track/TrackZone.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "runtime/display/TextureAtlas.h"

#include <algorithm>
#include <cmath>

namespace match3 {

namespace {

// The log is looked up on first use, not during static initialisation, so it does not depend on
// the order in which source files are initialised.
orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.assets.CAssets"));
    return log;
}

using orvane::Promise;

// Drops the loaded value so that atlas, texture and skeleton loads fit in one vector.
template <class T> Promise<void> asVoid(const Promise<T>& loaded) {
    return loaded.then([](const T&) {});
}

Promise<void> allOf(std::vector<Promise<void>> loads) {
    return Promise<void>::all(std::move(loads));
}

} // namespace

// The pointer is not owned. The track view is read from it at each zone load, not here.
CAssets::CAssets(CMain* cmain) : MiniGameAssetsSkeletal(cmain), cmain(cmain) {}

std::string CAssets::gridSkeletalName(const std::string& name) {
    return "game/skeletal/grid/" + name + "/skeleton";
}

std::string CAssets::boosterSkeletalName(const std::string& name) {
    return "game/skeletal/boosters/" + name + "/skeleton";
}

std::string CAssets::characterSkeletalName(const std::string& character) {
    return "characters/" + character + "/skeleton";
}

std::string CAssets::zoneAtlasName(const std::string& zoneId) {
    return "track/zones/" + zoneId;
}

// Tiles count from 0: zone "a", tile 2 gives "track/backgrounds/zone_a_background_2".
std::string CAssets::zoneBackgroundName(const std::string& zoneId, unsigned tile) {
    return "track/backgrounds/zone_" + zoneId + "_background_" + std::to_string(tile);
}

// Adding the divisor less one makes the division round up. A height of 1434 gives 1468416 /
// 1468800, so 1 tile; 1435 gives 1469440, just over, so 2. A height of 0 gives no tiles.
unsigned CAssets::zoneTileCount(std::uint64_t height) {
    // ceil(H × 1024 / 1440 / 1020) = ceil(H × 1024 / 1468800), in whole numbers.
    return static_cast<unsigned>((height * 1024 + 1468799) / 1468800);
}

// Without an asset mode both halves load; grid-only leaves out the track clouds, story-only leaves
// out the board. Fonts, main atlas and characters load in every mode.
Promise<bool> CAssets::loadStart() {
    std::vector<Promise<void>> loads;
    loads.push_back(loadFonts());
    loads.push_back(loadMain());
    loads.push_back(loadCharacters());
    const auto& mode = CMain::ASSET_MODE;
    if (!mode || *mode == CMain::ASSET_MODE_GRID_ONLY) {
        // One atlas promise serves the wait itself and every grid skeleton, each of which gets its
        // own "grid_split/" prefix within that atlas.
        Promise<AtlasPtr> grid = loadGridAtlas();
        loads.push_back(asVoid(grid));
        for (const std::string& name : gridSkeletals)
            loads.push_back(asVoid(loadSkeletalOnAtlas(grid, gridSkeletalName(name), "grid_split/" + name + "/")));
        loads.push_back(asVoid(loadTexture(GAME_BACKGROUND, SC, EX)));
    }
    if (!mode || *mode == CMain::ASSET_MODE_STORY_ONLY)
        loads.push_back(asVoid(loadTexture(TRACK_CLOUDS, SC, EX)));
    // The editor works on without its own pictures and font: its panels then show the theme's.
    if (CMain::IS_EDITOR)
        loads.push_back(loadEditor().otherwise(
            [](const orvane::Reason& error) { log().warn("loadStart: editor", error.toString()); }));
    return allOf(std::move(loads)).then([] { return true; });
}

Promise<void> CAssets::loadEditor() {
    // Later calls get the first call's promise, with whatever outcome it has.
    if (editor_)
        return *editor_;
    Promise<AtlasPtr> atlas = loadAtlas(EDITOR_ATLAS, 1, "png");
    Promise<std::string> layout = loadText(assetPath(std::string("editor/") + EDITOR_FONT) + ".fnt");
    // The callback can run after this object's life has ended, so it checks the token before it
    // touches any member.
    std::weak_ptr<void> life = lifeToken();
    editor_ = Promise<>::all(atlas, layout).then([this, life](const std::tuple<AtlasPtr, std::string>& loaded) {
        if (life.expired())
            throw orvane::Reason(orvane::Err::REBOOTING);
        // The font's page is a picture inside the editor atlas, under the font's own name, so
        // registering has to wait for both the atlas and the layout text.
        const TexturePtr page = getAtlasTexture(EDITOR_ATLAS, EDITOR_FONT);
        if (!page)
            throw orvane::Reason(orvane::Err(orvane::Err::NOT_FOUND, std::string(EDITOR_FONT)));
        registerFont(page, std::get<1>(loaded), EDITOR_FONT);
    });
    return *editor_;
}

Promise<void> CAssets::loadFonts() {
    return Promise<void>::resolvedWith();
}

Promise<void> CAssets::loadMain() {
    return asVoid(loadAtlas(MAIN, SC, EX));
}

Promise<void> CAssets::loadCharacters() {
    return asVoid(loadAtlas(CHARACTERS, SC, EX));
}

Promise<CAssets::AtlasPtr> CAssets::loadGridAtlas() {
    if (!gridAtlas_)
        gridAtlas_ = loadAtlas(GRID, SC, EX);
    return *gridAtlas_;
}

Promise<CAssets::AtlasPtr> CAssets::loadBoostersAtlas() {
    if (!boostersAtlas_)
        boostersAtlas_ = loadAtlas(BOOSTERS, SC, EX);
    return *boostersAtlas_;
}

Promise<void> CAssets::loadTrackZoneAssets(const TrackZone& zone) {
    // The id becomes part of asset paths, so a refused one rejects here, before the timer starts
    // or anything loads.
    if (!orvane::AssetFolder::isSafeComponent(zone.id)) {
        log().warn("loadTrackZoneAssets: refused zone id");
        return Promise<void>::rejectedWith(orvane::Err(orvane::Err::INVALID_DATA, zone.id));
    }
    const std::string timer = "loadZone: " + zone.id;
    log().time(timer);
    std::vector<Promise<void>> loads;
    const std::shared_ptr<IVCTrack> track = cmain->vctrack;
    // Skeletal entities start at once, since they do not wait for the zone atlas. Without a track
    // view they are skipped.
    for (const auto& entity : zone.entities)
        if (entity && entity->isSkeletal() && track)
            loads.push_back(track->loadTrackState(entity->state));
    // A background that fails to load does not fail the zone.
    loads.push_back(loadTrackZoneBackgrounds(zone).otherwise([](const orvane::Reason&) {}));
    // Image states are gathered now because the zone is only a reference, which the later callback
    // could not count on.
    std::vector<orvane::Value> pictures;
    for (const auto& entity : zone.entities)
        if (entity && entity->isImage())
            pictures.push_back(entity->state);
    std::weak_ptr<void> life = lifeToken();
    // loadTrackZoneAtlas turns its own failure into a warning, so the image states are still asked
    // for when the atlas is missing.
    loads.push_back(loadTrackZoneAtlas(zone).then([this, life, pictures] {
        if (life.expired())
            throw orvane::Reason(orvane::Err::REBOOTING);
        std::vector<Promise<void>> states;
        // Read again, as the view may have changed while the atlas was loading.
        const std::shared_ptr<IVCTrack> view = cmain->vctrack;
        for (const orvane::Value& state : pictures)
            if (view)
                states.push_back(view->loadTrackState(state));
        return allOf(std::move(states));
    }));
    return allOf(std::move(loads)).always([timer] { log().timeEnd(timer); });
}

Promise<void> CAssets::loadTrackZoneAtlas(const TrackZone& zone) {
    // The editor gets no zone atlas, so this call leaves the cache as it was.
    if (CMain::IS_EDITOR)
        return Promise<void>::resolvedWith();
    std::weak_ptr<void> life = lifeToken();
    return loadAtlas(zoneAtlasName(zone.id), SC_TRACK, EX)
        .then([this, life](const AtlasPtr& atlas) {
            if (life.expired() || !atlas)
                return;
            std::map<std::string, TexturePtr> textures;
            for (const std::string& name : atlas->getNames())
                textures[name] = atlas->getTexture(name);
            // The whole map is replaced, so it holds the pictures of the zone atlas that finished
            // last. A failed load keeps the previous map.
            trackAtlasCache = std::move(textures);
        })
        .otherwise([](const orvane::Reason& error) { log().warn("loadTrackZoneAtlas: failed", error.toString()); });
}

Promise<void> CAssets::loadTrackZoneBackgrounds(const TrackZone& zone) {
    std::vector<Promise<void>> loads;
    const unsigned tiles = zoneTileCount(zone.height);
    for (unsigned i = 0; i < tiles; ++i)
        loads.push_back(asVoid(loadTexture(zoneBackgroundName(zone.id, i), SC, EX)));
    return allOf(std::move(loads));
}

// Uses the same count and names as loadTrackZoneBackgrounds, so index i is tile i.
std::vector<CAssets::TexturePtr> CAssets::getTrackZoneBackgrounds(const TrackZone& zone) const {
    std::vector<TexturePtr> tiles;
    const unsigned count = zoneTileCount(zone.height);
    for (unsigned i = 0; i < count; ++i)
        tiles.push_back(getTexture(zoneBackgroundName(zone.id, i)));
    return tiles;
}

Promise<CAssets::TexturePtr> CAssets::loadTrackImage(const std::string& path) {
    if (trackAtlasCache) {
        // Only the part after the last backslash is looked up: "trees\oak" finds the atlas picture
        // "oak". If the atlas lacks it, the file "trees/oak" is loaded instead. Pictures with the
        // same last part therefore share one atlas entry.
        const std::size_t slash = path.rfind('\\');
        const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
        if (const auto found = trackAtlasCache->find(last); found != trackAtlasCache->end())
            return Promise<TexturePtr>::resolvedWith(found->second);
    }
    std::string file = path;
    std::replace(file.begin(), file.end(), '\\', '/');
    return loadTexture(file, SC_TRACK, EX_TRACK);
}

// Skeletons skip the zone atlas cache and take the SC scale, where track images take SC_TRACK.
Promise<CAssets::SkeletonPtr> CAssets::loadTrackSkeletal(const std::string& path) {
    std::string file = path;
    std::replace(file.begin(), file.end(), '\\', '/');
    return loadSkeletalExport(file, SC, EX_TRACK);
}

CAssets::TexturePtr CAssets::getMainTexture(const std::string& name) const {
    return getAtlasTexture(MAIN, name);
}

CAssets::SkeletonPtr CAssets::getCharacterSkeletal(const std::string& character) const {
    return getSkeletal(characterSkeletalName(character));
}

// Grid pictures carry a "grid/" prefix inside the atlas, which callers leave out.
CAssets::TexturePtr CAssets::getGridTexture(const std::string& name) const {
    return getAtlasTexture(GRID, "grid/" + name);
}

CAssets::SkeletonPtr CAssets::getGridSkeletal(const std::string& name) const {
    return getSkeletal(gridSkeletalName(name));
}

CAssets::SkeletonPtr CAssets::getBoosterSkeletal(const std::string& name) const {
    return getSkeletal(boosterSkeletalName(name));
}

CAssets::TexturePtr CAssets::getGameBackground() const {
    return getTexture(GAME_BACKGROUND);
}

Promise<bool> CAssets::loadBoosterSkeletal(const std::string&) {
    return Promise<bool>::resolvedWith(true);
}

Promise<bool> CAssets::loadBoosterAnimation(const Booster&) {
    return Promise<bool>::resolvedWith(true);
}

void CAssets::unloadBoosterAnimation(const Booster&) {}

Promise<bool> CAssets::loadBoosterPurchase(const Booster&) {
    return Promise<bool>::resolvedWith(true);
}

// Null even after loadBoosterPurchase has fulfilled, so callers have to cope without a texture.
CAssets::TexturePtr CAssets::getBoosterPurchase(const Booster&) const {
    return nullptr;
}

void CAssets::unloadBoosterPurchase(const Booster&) {}

Promise<bool> CAssets::loadBoosterCellSelector() {
    return Promise<bool>::resolvedWith(true);
}

void CAssets::unloadBoosterCellSelector() {}

Promise<bool> CAssets::loadLivesDisplay() {
    return Promise<bool>::resolvedWith(true);
}

CAssets::TexturePtr CAssets::getLivesDisplay() const {
    return nullptr;
}

void CAssets::unloadLivesDisplay() {}

} // namespace match3
