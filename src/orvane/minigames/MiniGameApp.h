// The entry of a game on the installed-app runtime: it adds the installed app's theme modifier,
// builds the asset-folder chain (the package, then the download cache in app storage, then the
// remote folder), makes it the game's asset folder and boots the game.
#pragma once

#include "orvane/promise/Promise.h"

#include <string>

namespace orvane {

class MiniGame;

class MiniGameApp {
public:
    MiniGameApp() = delete;

    // The package's versions file, in the application's folder.
    static constexpr const char* PACKAGED_VERSIONS = "config/versions_light.json";
    // The packaged folder, and the cache's folder in app storage.
    static constexpr const char* ASSETS_FOLDER = "assets/";

    // Each folder falls back on the next: the package serves a file while its packaged version is
    // at least the wanted one, the cache serves the versioned name it holds or downloads it from
    // remoteAssetsUrl and keeps it. Both later folders name files through the game's assets.
    // Needs the record store (its app storage holds the cache); without one the boot fails.
    static Promise<bool> init(MiniGame& game, const std::string& remoteAssetsUrl);
    // Everything from the package: the configuration service reads "config/" (config.json at
    // version 0) and the assets come from "assets/" only.
    static Promise<bool> initAllLocal(MiniGame& game);
};

} // namespace orvane
