/*
 * Extends the general asset loader with the game's definition scale, versioned file names, shared
 * loads and uploads that wait for the display. init chooses the definition and then the folder;
 * setVersions fills the table that the folder's naming callback consults through formatUri. load
 * keeps one promise per address until it fails or purge drops it. Callbacks that may run late test
 * the life token first, since neither a folder nor a promise keeps this object alive.
 */
#include "orvane/minigames/MiniGameAssets.h"

#include "orvane/Err.h"
#include "orvane/loading/RemoteFolder.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPI.h"
#include "orvane/scene/textures/BitmapFontUtils.h"

#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameAssets"));
    return log;
}

// A listed path names a file below its folder only: the asset folders' rule, without a backslash.
bool staysInFolder(std::string_view path) {
    // Comparing with the input refuses a path that safePath would have to alter, instead of
    // listing it under a different name.
    const std::optional<std::string> safe = AssetFolder::safePath(path);
    return safe && *safe == path;
}

std::string configText(const Value& config, const char* key) {
    if (!config.is_object())
        return {};
    const auto found = config.find(key);
    return found != config.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

MiniGameAssets::MiniGameAssets(MiniGame* game, std::shared_ptr<AssetFolder> folder)
    : Assets(std::move(folder)), game(game) {
    // Checked once here; the other methods dereference game without testing it.
    if (!game)
        throw std::logic_error("MiniGameAssets: a game is required");
}

MiniGameAssets::~MiniGameAssets() = default;

void MiniGameAssets::setDefinition(std::string definition) {
    // The scale is looked up before the name is moved into the base call. A definition without an
    // entry gets scale 1.
    const auto found = definitionScales.find(definition);
    definitionScale = found == definitionScales.end() ? 1 : found->second;
    Assets::setDefinition(std::move(definition));
}

void MiniGameAssets::init() {
    setDefinition(getRecommendedDefinition());
    // A definition forced for testing is applied second so that it wins; both calls pass through
    // setDefinition, so the scale follows.
    if (const auto& forced = game->testing.assetsDefinition())
        setDefinition(*forced);
    // A custom folder, such as the chain built by MiniGameApp, replaces the remote one entirely,
    // and staticUrl is then not read.
    if (game->options.assetsCustomFolder) {
        setFolder(game->options.assetsCustomFolder);
        return;
    }
    AssetFolderOptions options;
    options.url = configText(game->config, "staticUrl");
    std::weak_ptr<void> life = lifeToken();
    options.formatUri = [this, life](const AssetFolder& folder, const std::string& uri) {
        return life.expired() ? uri : formatUri(folder, uri);
    };
    setFolder(std::make_shared<RemoteFolder>(std::move(options)));
}

Promise<bool> MiniGameAssets::loadStart() {
    return Promise<bool>::resolvedWith(true);
}

Promise<bool> MiniGameAssets::loadGame() {
    return Promise<bool>::resolvedWith(true);
}

Promise<bool> MiniGameAssets::loadConnected() {
    return Promise<bool>::resolvedWith(true);
}

Promise<Assets::TexturePtr> MiniGameAssets::loadTexture(const std::string& name, double scale,
                                                        std::string_view extension, bool mipMaps,
                                                        bool optimizeRenderTexture, const std::string& format,
                                                        bool repeat) {
    // Callers give scales as for a definition of scale 1: with definitionScale 2, a requested 0.5
    // reaches the base loader as 1.
    return Assets::loadTexture(name, scale * definitionScale, extension, mipMaps, optimizeRenderTexture, format,
                               repeat);
}

Promise<Assets::AtlasPtr> MiniGameAssets::loadAtlas(const std::string& name, double scale, std::string_view extension,
                                                    bool mipMaps, bool optimizeRenderTexture) {
    return Assets::loadAtlas(name, scale * definitionScale, extension, mipMaps, optimizeRenderTexture);
}

void MiniGameAssets::registerFont(const TexturePtr& texture, std::string_view xml, const std::string& name) {
    if (definitionScale == 1) {
        Assets::registerFont(texture, xml, name);
        return;
    }
    // The font's description has to be scaled along with its texture, so it is parsed, rescaled
    // and written back to text for the base method. Malformed XML throws, with the font's name in
    // the message.
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw std::runtime_error("registerFont: " + name + ": " + parsed.description());
    std::ostringstream scaled;
    BitmapFontUtils::scaleFontXML(document, definitionScale)->save(scaled, "", pugi::format_raw);
    Assets::registerFont(texture, scaled.str(), name);
}

void MiniGameAssets::setVersions(const Value& versions) {
    Value flat = Value::object();
    for (const auto& [path, version] : AssetVersions::flatten(versions)) {
        // One refused path does not reject the others. Cutting the logged name can split a UTF-8
        // character, and the replace handler keeps dump from throwing on it.
        if (!staysInFolder(path)) {
            // Dumped, so that a control character in a served name cannot forge a log line.
            log().warn("setVersions: path refused",
                       Value(path.substr(0, MAX_LOGGED_PATH)).dump(-1, ' ', false, Value::error_handler_t::replace));
            continue;
        }
        flat[path] = version;
    }
    // The new table replaces the former one, so paths absent from it lose their version. The
    // folder receives the same filtered list, which keeps the two in agreement.
    versions_ = AssetVersions(flat);
    if (folder())
        folder()->setVersions(flat);
}

const AssetVersions::Table& MiniGameAssets::versions() const {
    // Gives callers a valid reference to an empty table before any versions have been set.
    static const AssetVersions::Table none;
    return versions_ ? versions_->table() : none;
}

std::string MiniGameAssets::formatUri(const AssetFolder& folder, const std::string& uri) const {
    const unsigned version = getVersion(folder, uri);
    // Version 0 means the file has no listed version, so its name is left as it is.
    return version == 0 ? uri : formatUriWithVersion(uri, version);
}

unsigned MiniGameAssets::getVersion(const AssetFolder&, const std::string& uri) const {
    return versions_ ? versions_->version(uri) : 0;
}

std::string MiniGameAssets::formatUriWithVersion(const std::string& uri, unsigned version) {
    return AssetVersions::versionedName(uri, version);
}

Promise<Asset> MiniGameAssets::loadLanguage(const std::string& lang) {
    return load("lang/" + lang + ".json");
}

// Callers asking for the same address share one promise, also after it has succeeded. A failed
// load is removed, so the next call tries again.
Promise<Asset> MiniGameAssets::load(const std::string& url) {
    if (auto found = loads_.find(url); found != loads_.end())
        return found->second;
    if (!folder())
        return Promise<Asset>::rejectedWith(std::logic_error("load: no folder to load from"));
    Promise<Asset> loading;
    try {
        loading = folder()->load(url);
    } catch (...) {
        // A folder disposed by a purge refuses loads by throwing.
        return Promise<Asset>::rejectedWith(Reason::fromCurrentException());
    }
    // Stored before the failure handler is attached, so the handler finds the entry even if it
    // were to run at once.
    loads_.emplace(url, loading);
    std::weak_ptr<void> life = lifeToken();
    loading.otherwise([this, life, url, loading](const Reason&) {
        if (life.expired())
            return;
        // After a purge the same address may have been loaded anew. Comparing the promises keeps a
        // late failure of the old load from removing the new one.
        auto found = loads_.find(url);
        if (found != loads_.end() && found->second == loading)
            loads_.erase(found);
    });
    return loading;
}

Promise<Assets::TexturePtr> MiniGameAssets::loadFacebookPicture(const std::string& id,
                                                                const std::optional<std::string>& url, int size) {
    // The address is not part of the key: id "42" at size 100 is "fb:42:100" whatever the address,
    // while another size is loaded separately.
    const std::string key = "fb:" + id + ":" + std::to_string(size);
    std::weak_ptr<void> life = lifeToken();
    return getCacheOrLoad<TexturePtr>(key, [this, life, id, url, size] {
        const std::shared_ptr<FacebookAPI> facebook = game->external() ? game->external()->facebook() : nullptr;
        if (!facebook)
            return Promise<TexturePtr>::rejectedWith(std::string(Err::FACEBOOK_PICTURE_FAILED));
        return facebook->loadPicture(id, url, size).then([this, life](const Asset& picture) {
            // With the assets gone there is nothing to upload to, so the result is left unsettled
            // and the waiting callbacks do not run.
            if (life.expired())
                return Promise<TexturePtr>::endless();
            return createFacebookTexture(picture);
        });
    });
}

Promise<Assets::TexturePtr> MiniGameAssets::createFacebookTexture(const Asset& picture) {
    // Calls the upload directly rather than loadTexture, so the picture keeps scale 1 whatever the
    // game's definition.
    return uploadTexture(picture, 1, false);
}

Promise<bool> MiniGameAssets::purge() {
    // The table is emptied first because cancelling can run the failure handlers, which erase from
    // loads_ and would disturb a loop over it. The clear is needed since a moved-from map has no
    // guaranteed content.
    auto loads = std::move(loads_);
    loads_.clear();
    for (auto& [url, loading] : loads) {
        if (!loading.completed())
            loading.cancel(std::string(Err::REBOOTING));
    }
    return Assets::purge();
}

Promise<Assets::TexturePtr> MiniGameAssets::uploadTexture(const Asset& value, double scale, bool mipMaps,
                                                          bool optimizeRenderTexture, const std::string& format,
                                                          bool repeat) {
    const std::shared_ptr<MiniGameScene>& scene = game->scene;
    // With no scene or with the root in place, the upload starts at once; otherwise it waits for
    // the scene's promise. The lambda copies its arguments because the references may be gone by
    // then.
    if (!scene || scene->root())
        return Assets::uploadTexture(value, scale, mipMaps, optimizeRenderTexture, format, repeat);
    std::weak_ptr<void> life = lifeToken();
    return scene->promise().then([this, life, value, scale, mipMaps, optimizeRenderTexture, format, repeat] {
        if (life.expired())
            return Promise<TexturePtr>::endless();
        return Assets::uploadTexture(value, scale, mipMaps, optimizeRenderTexture, format, repeat);
    });
}

} // namespace orvane
