/*
 * Decides where an installed game's files come from, then starts its boot. init builds the folder
 * chain from its far end, remote, cache, package, while a request travels the other way through
 * the fallbacks. File names and wanted versions come from the game's assets, which must therefore
 * exist beforehand. The finished folder has to be in the options before game.init, because
 * MiniGameAssets::init picks it up there.
 */
#include "orvane/minigames/MiniGameApp.h"

#include "orvane/loading/LocalFolder.h"
#include "orvane/loading/LocalSaveFolder.h"
#include "orvane/loading/VersionedFolder.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/seams/ThemeHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/config/ConfigAPILocal.h"
#include "orvane/utils/LocalData.h"

#include <stdexcept>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameApp"));
    return log;
}

// Names go through the game's assets as they are when asked, and stay as they are once the
// assets are gone.
AssetFolderOptions::FormatUri formatThrough(const std::shared_ptr<MiniGameAssets>& assets) {
    // The assets end up owning the folder chain, so a strong pointer here would form a cycle and
    // neither would be freed.
    return [assets = std::weak_ptr<MiniGameAssets>(assets)](const AssetFolder& folder, const std::string& uri) {
        const auto held = assets.lock();
        return held ? held->formatUri(folder, uri) : uri;
    };
}

} // namespace

Promise<bool> MiniGameApp::init(MiniGame& game, const std::string& remoteAssetsUrl) {
    ThemeHost::addAppModifier();
    const std::shared_ptr<rt::SharedRecordStore> store = LocalData::sharedStore();
    // The cache writes to the store's storage and the naming callbacks need the assets, so both
    // are required. The failure comes back as a rejected promise, not an exception.
    if (!store || !game.assets) {
        log().error("init: no record store or no assets, the asset folders cannot be built");
        return Promise<bool>::rejectedWith(std::logic_error("MiniGameApp.init: no app storage or no assets"));
    }

    AssetFolderOptions remoteOptions;
    remoteOptions.url = remoteAssetsUrl;
    // The remote folder asks for content-named files part by part percent-encoded.
    remoteOptions.formatUri = [formatted = formatThrough(game.assets)](const AssetFolder& folder,
                                                                       const std::string& uri) {
        // Versioning comes before encoding because the version table is keyed by plain paths:
        // encoded first, "a b.png" would be looked up as "a%20b.png" and miss its entry.
        return RemoteFolder::encodePath(formatted(folder, uri));
    };
    auto remote = std::make_shared<RemoteFolder>(std::move(remoteOptions));

    AssetFolderOptions cacheOptions;
    cacheOptions.url = ASSETS_FOLDER;
    cacheOptions.formatUri = formatThrough(game.assets);
    auto cache = std::make_shared<LocalSaveFolder>(std::move(cacheOptions), store->storage());
    cache->setFallback(remote);

    AssetFolderOptions packageOptions;
    packageOptions.url = ASSETS_FOLDER;
    packageOptions.localVersionUrl = PACKAGED_VERSIONS;
    packageOptions.getVersion = [assets = std::weak_ptr<MiniGameAssets>(game.assets)](const AssetFolder& folder,
                                                                                      const std::string& uri) {
        // Once the assets are gone the answer is 0, the same as they give for a file without a
        // listed version.
        const auto held = assets.lock();
        return held ? held->getVersion(folder, uri) : 0u;
    };
    auto package = std::make_shared<VersionedFolder>(std::move(packageOptions));
    package->setFallback(cache);

    game.options.assetsCustomFolder = package;
    return game.init();
}

// Uses a single folder with no fallback, so unlike init it needs neither the record store nor the
// game's assets at this point.
Promise<bool> MiniGameApp::initAllLocal(MiniGame& game) {
    if (game.external())
        game.external()->setConfig(std::make_shared<ConfigAPILocal>("config/", Value{{"config.json", 0}}));
    AssetFolderOptions options;
    options.url = ASSETS_FOLDER;
    game.options.assetsCustomFolder = std::make_shared<LocalFolder>(std::move(options));
    game.config["configUrl"] = "config/";
    game.config["staticUrl"] = ASSETS_FOLDER;
    return game.init();
}

} // namespace orvane
