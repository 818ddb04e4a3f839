/*
 * Loads textures, atlases, images, fonts and sounds from an asset folder and caches the results
 * under keys built from their names. A load checks the name, then hands getCacheOrLoad a key and
 * the chain that fetches and converts the asset; the getters build the same key and only look in
 * the cache. Beside the values, names_ leads from an object's address back to its key and claims_
 * counts its users, so the last unclaim drops the entry. Loads in promises_ are cancelled by
 * uncache().
 */
#include "orvane/scene/Assets.h"

#include "orvane/Err.h"
#include "orvane/loading/formats/AssetFormatTexture.h"
#include "orvane/log/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Scene.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/sound/SoundData.h"

#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>
#include <vector>

namespace orvane {

namespace {

Log& log() {
    static Log& instance = Log::use(LogClass("orvane.scene.Assets"));
    return instance;
}

// The description as text, whether the folder gave it parsed or as text.
std::string descriptionText(const Asset& content, const std::string& path) {
    std::string text;
    switch (content.kind()) {
    case Asset::Kind::XML: {
        std::ostringstream out;
        content.xml().save(out, "", pugi::format_raw);
        text = out.str();
        break;
    }
    case Asset::Kind::TEXT:
        text = content.text();
        break;
    case Asset::Kind::BYTES:
        text = content.bytes();
        break;
    default:
        throw std::runtime_error("description: " + path + " is " + content.toString());
    }
    // A text of exactly MAX_DESCRIPTION_BYTES still passes. For a description that came parsed,
    // the size is that of the raw text written out above.
    if (text.size() > Assets::MAX_DESCRIPTION_BYTES)
        throw std::runtime_error("description: " + path + " is too large (" + std::to_string(text.size()) + " bytes)");
    return text;
}

// Strings are held by value and have no shared object behind them, so they give null, as an empty
// value does. Such entries get no names_ record and cannot be claimed.
const void* addressOf(const Assets::Cached& value) {
    return std::visit(
        [](const auto& held) -> const void* {
            using H = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<H, std::monostate> || std::is_same_v<H, std::string>)
                return nullptr;
            else
                return held.get();
        },
        value);
}

} // namespace

Assets::Assets(std::shared_ptr<AssetFolder> folder, std::string definition)
    : folder_(std::move(folder)), definition_(std::move(definition)) {}

Assets::~Assets() = default;

// A name that safePath() would alter is refused rather than corrected, so keys and file paths are
// built from exactly the spelling that passed.
bool Assets::isSafeName(std::string_view name) {
    const std::optional<std::string> safe = AssetFolder::safePath(name);
    return safe && *safe == name;
}

// Reports a bad name as a rejected promise instead of a throw, so callers meet it where they
// handle failed loads. Nothing is fetched or cached for it.
template <class T> Promise<T> Assets::refuse(const std::string& name) {
    log().warn("refused asset name", name);
    return Promise<T>::rejectedWith(Err(Err::INVALID_DATA, name));
}

// A null folder is accepted at construction and fails only here, when something has to be loaded.
// The getters, cache() and uncache() work without one.
AssetFolder& Assets::requireFolder() const {
    if (!folder_)
        throw std::logic_error("Assets: no folder to load from");
    return *folder_;
}

void Assets::logLoadError(const std::string& key, const std::string& failure) const {
    log().error("getCacheOrLoad: error", key, failure);
}

Promise<AssetFolder::Contents> Assets::fetchWithDescription(const std::string& image, const std::string& xml) {
    // The description comes as text so that its size is checked before it is parsed.
    AssetFolder& folder = requireFolder();
    // Both loads are started before either is waited for. The file paths are the map keys, and
    // callers use the same paths to pick the image and the description out of the result.
    std::map<std::string, Promise<Asset>> loads;
    loads.emplace(image, folder.load(image));
    loads.emplace(xml, folder.load(xml, "txt"));
    return Promise<>::all(loads);
}

// The key matches the one loadImage() and getImage() use, so the source bitmap of a texture can be
// fetched by the same name. Assets that arrive as bytes hold no bitmap to keep and are passed
// over.
void Assets::keepBitmap(const std::string& key, const Asset& fetched) {
    if (cacheTextureBitmapDatas && fetched.kind() == Asset::Kind::BITMAP)
        cache("bitmap:" + key, fetched.sharedBitmap());
}

Promise<Assets::TexturePtr> Assets::loadTexture(const std::string& name, double scale, std::string_view extension,
                                                bool mipMaps, bool optimizeRenderTexture, const std::string& format,
                                                bool repeat) {
    if (!isSafeName(name))
        return refuse<TexturePtr>(name);
    const std::string key = assetPath(name);
    const std::string file = key + "." + std::string(extension);
    // Capturing this does not keep the object alive, and a fetch or upload may finish after it is
    // gone. The continuations test this weak copy before they use any member; the other loaders
    // that upload do the same.
    std::weak_ptr<int> life = life_;
    // The key leaves out extension, scale, format and the other options, so calls for one name
    // that differ only in those share one entry. An atlas of the same name uses this key too.
    return getCacheOrLoad<TexturePtr>(key, [=, this] {
        return requireFolder().load(file).then([=, this](const Asset& fetched) {
            if (life.expired())
                return Promise<TexturePtr>::endless();
            return uploadTexture(fetched, scale, mipMaps, optimizeRenderTexture, format, repeat)
                .then([=, this](const TexturePtr& texture) {
                    // When the object has gone, only the bitmap caching is skipped; the finished
                    // texture is still passed on.
                    if (!life.expired())
                        keepBitmap(key, fetched);
                    return texture;
                });
        });
    });
}

Promise<Assets::AtlasPtr> Assets::loadAtlas(const std::string& name, double scale, std::string_view extension,
                                            bool mipMaps, bool optimizeRenderTexture) {
    if (!isSafeName(name))
        return refuse<AtlasPtr>(name);
    const std::string key = assetPath(name);
    const std::string image = key + "." + std::string(extension);
    const std::string xml = key + ".xml";
    std::weak_ptr<int> life = life_;
    return getCacheOrLoad<AtlasPtr>(key, [=, this] {
        return fetchWithDescription(image, xml).then([=, this](const AssetFolder::Contents& contents) {
            if (life.expired())
                return Promise<AtlasPtr>::endless();
            const Asset fetched = contents.at(image);
            // Extracted before the upload, so an unusable or oversized description fails before a
            // texture is made. Held by pointer so that copies of the continuation share one text.
            auto description = std::make_shared<const std::string>(descriptionText(contents.at(xml), xml));
            return uploadTexture(fetched, scale, mipMaps, optimizeRenderTexture, "bgra", false)
                .then([=, this](const TexturePtr& texture) {
                    auto atlas = std::make_shared<rt::TextureAtlas>(texture, *description, xml);
                    if (!life.expired())
                        keepBitmap(key, fetched);
                    return atlas;
                });
        });
    });
}

Promise<Assets::BitmapPtr> Assets::loadImage(const std::string& name, const std::string& extension) {
    if (!isSafeName(name))
        return refuse<BitmapPtr>(name);
    const std::string file = assetPath(name);
    // The prefix keeps the bitmap apart from a texture or atlas of the same name, which is cached
    // under the bare path.
    return getCacheOrLoad<BitmapPtr>("bitmap:" + file, [=, this] {
        return requireFolder().load(file, extension).then([](const Asset& fetched) { return fetched.sharedBitmap(); });
    });
}

Promise<std::string> Assets::loadFont(const std::string& fontName, double scale, std::string_view extension,
                                      bool mipMaps, bool optimizeRenderTexture) {
    if (!isSafeName(fontName))
        return refuse<std::string>(fontName);
    const std::string key = fontPath(fontName);
    const std::string image = key + "." + std::string(extension);
    const std::string xml = key + ".xml";
    std::weak_ptr<int> life = life_;
    // The result is only the font's name. The font itself goes to the current scene through
    // registerFont(), so this cache entry does not own it.
    return getCacheOrLoad<std::string>(key, [=, this] {
        return fetchWithDescription(image, xml).then([=, this](const AssetFolder::Contents& contents) {
            if (life.expired())
                return Promise<std::string>::endless();
            auto description = std::make_shared<const std::string>(descriptionText(contents.at(xml), xml));
            return uploadTexture(contents.at(image), scale, mipMaps, optimizeRenderTexture, "bgra", false)
                .then([=, this](const TexturePtr& texture) {
                    if (!life.expired())
                        registerFont(texture, *description, fontName);
                    return fontName;
                });
        });
    });
}

Promise<Assets::XMLPtr> Assets::loadFontXML(const std::string& fontName) {
    if (!isSafeName(fontName))
        return refuse<XMLPtr>(fontName);
    // The file path, extension included, is the key here, so the parsed description and the font
    // loaded by loadFont() have separate entries.
    const std::string key = fontPath(fontName) + ".xml";
    return getCacheOrLoad<XMLPtr>(key, [=, this] {
        return requireFolder().load(key, "txt").then([key](const Asset& fetched) -> XMLPtr {
            if (fetched.kind() == Asset::Kind::XML)
                return fetched.sharedXML();
            const std::string text = descriptionText(fetched, key);
            auto document = std::make_shared<pugi::xml_document>();
            // load_buffer() parses a copy of its own, so the document stays valid after text is
            // destroyed.
            const pugi::xml_parse_result parsed = document->load_buffer(text.data(), text.size());
            if (!parsed)
                throw std::runtime_error("loadFontXML: " + key + ": " + parsed.description());
            return document;
        });
    });
}

Promise<Assets::SoundPtr> Assets::loadSound(const std::string& name) {
    if (!isSafeName(name))
        return refuse<SoundPtr>(name);
    const std::string key = soundPath(name);
    return getCacheOrLoad<SoundPtr>(key, [=, this] {
        // The extension is added for the file only; getSound() looks the sound up without it.
        return requireFolder().load(key + ".mp3").then([](const Asset& fetched) { return fetched.sharedSound(); });
    });
}

// Gives null both for a missing key and for an entry of another type, such as getTexture() on a
// name that was loaded as an atlas. T must be a pointer type, because a miss returns nullptr.
template <class T> T Assets::cachedAs(const std::string& key) const {
    const Cached* value = getCache(key);
    if (value)
        if (const T* held = std::get_if<T>(value))
            return *held;
    return nullptr;
}

Assets::TexturePtr Assets::getTexture(const std::string& name) const {
    return cachedAs<TexturePtr>(assetPath(name));
}

Assets::AtlasPtr Assets::getAtlas(const std::string& atlas) const {
    return cachedAs<AtlasPtr>(assetPath(atlas));
}

Assets::BitmapPtr Assets::getImage(const std::string& name) const {
    return cachedAs<BitmapPtr>("bitmap:" + assetPath(name));
}

Assets::SoundPtr Assets::getSound(const std::string& name) const {
    return cachedAs<SoundPtr>(soundPath(name));
}

Assets::TexturePtr Assets::getAtlasTexture(const std::string& atlas, const std::string& type) const {
    const AtlasPtr loaded = getAtlas(atlas);
    if (!loaded)
        return nullptr;
    // The exact name wins, then the name with ".png" added: "coin" finds a region "coin" first and
    // "coin.png" otherwise.
    if (TexturePtr region = loaded->getTexture(type))
        return region;
    return loaded->getTexture(type + ".png");
}

void Assets::unloadAtlas(const std::string& name) {
    uncache(assetPath(name));
}

// Without inAssetsFolder the name is taken as the complete cache key. A bitmap kept beside the
// texture has its own key and stays until unloadImage() or purge().
void Assets::unloadTexture(const std::string& name, bool inAssetsFolder) {
    uncache(inAssetsFolder ? assetPath(name) : name);
}

void Assets::unloadImage(const std::string& name) {
    uncache("bitmap:" + assetPath(name));
}

// Counts only addresses that the cache knows by name. Other objects are ignored, so callers need
// not know where a value came from.
void Assets::claimAddress(const void* value) {
    if (value && names_.count(value))
        ++claims_[value];
}

// Two claims need two calls: the count goes 2, 1, 0, and at 0 the entry is uncached. A value that
// was never claimed is not evicted this way.
void Assets::unclaimAddress(const void* value) {
    auto found = claims_.find(value);
    if (found == claims_.end() || found->second == 0)
        return;
    if (--found->second == 0) {
        auto name = names_.find(value);
        // The key is copied because uncache() erases this names_ record through forgetAddress(),
        // which would leave a reference to it dangling.
        if (name != names_.end())
            uncache(std::string(name->second));
    }
}

// Has to run before the value is replaced or erased. A later object could get the same address and
// would otherwise inherit the old name and claim count.
void Assets::forgetAddress(const Cached& value) {
    if (const void* address = addressOf(value)) {
        names_.erase(address);
        claims_.erase(address);
    }
}

// Does nothing when there is no current scene, since the font is registered with the scene and not
// with this object.
void Assets::registerFont(const TexturePtr& texture, std::string_view xml, const std::string& name) {
    rt::Scene* display = rt::Scene::current();
    if (!display)
        return;
    log().info("registerFont:", name);
    auto font = std::make_shared<rt::BitmapFont>(texture, xml, fontPath(name) + ".xml");
    font->setSmoothing(rt::TextureSmoothing::trilinear);
    display->registerBitmapFont(std::move(font), name);
}

Promise<bool> Assets::purge() {
    log().info("purge");
    // Keys are collected first because uncache() erases from the maps, which must not happen while
    // they are being walked.
    std::vector<std::string> keys;
    for (const auto& [key, pending] : promises_)
        keys.push_back(key);
    for (const std::string& key : keys)
        uncache(key, std::string(Err::REBOOTING));
    keys.clear();
    // Read only after the first round, which has already dropped the values stored under the keys
    // of pending loads.
    for (const auto& [key, value] : values_)
        keys.push_back(key);
    for (const std::string& key : keys)
        uncache(key, std::string(Err::REBOOTING));
    if (folder_)
        folder_->dispose();
    return Promise<bool>::delay(true, PURGE_DELAY_MS);
}

// The pointer leads into values_, so it must not be used after the key is uncached. cachedAs()
// copies the value out at once.
const Assets::Cached* Assets::getCache(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        log().warn("getCache: not found", key);
        return nullptr;
    }
    return &found->second;
}

void Assets::cache(const std::string& key, Cached value) {
    // The old address is forgotten before the new one is recorded. In the other order, caching the
    // same object again under its key would erase the fresh record. Replacing a value also drops
    // its claims.
    if (auto previous = values_.find(key); previous != values_.end())
        forgetAddress(previous->second);
    // Read before the move below, which empties value.
    if (const void* address = addressOf(value))
        names_[address] = key;
    values_[key] = std::move(value);
}

void Assets::uncache(const std::string& key, const std::string& error) {
    log().debug("uncache:", key);
    if (auto pending = promises_.find(key); pending != promises_.end()) {
        // The entry leaves promises_ before cancel(), so code that runs during the cancelling
        // finds no pending load under this key. The local pointer keeps the load alive until then.
        std::shared_ptr<Pending> held = pending->second;
        promises_.erase(pending);
        if (!held->completed())
            held->cancel(error);
    }
    // Values are shared with what shows them: forgetting drops only the cache's reference, and
    // the GPU storage goes with the last one.
    if (auto value = values_.find(key); value != values_.end()) {
        forgetAddress(value->second);
        values_.erase(value);
    } else {
        // Also reached after cancelling a load whose value was not cached yet.
        log().warn("getCache: not found", key);
    }
}

Promise<Assets::TexturePtr> Assets::uploadTexture(const Asset& value, double scale, bool mipMaps,
                                                  bool optimizeRenderTexture, const std::string& format, bool repeat) {
    rt::TextureOptions options;
    options.scale = scale;
    options.mipMapping = mipMaps;
    options.optimizeForRenderToTexture = optimizeRenderTexture;
    options.format = format;
    options.repeat = repeat;
    BitmapPtr bitmap;
    if (value.kind() == Asset::Kind::BYTES) {
        // Our container carries its own pixel format.
        options.format = "bgra";
        options.optimizeForRenderToTexture = false;
        // A decoding failure becomes a rejection, so callers get it through the promise like an
        // unsupported kind.
        try {
            bitmap = std::make_shared<const rt::BitmapData>(AssetFormatTexture::decode(value.bytes()));
        } catch (...) {
            return Promise<TexturePtr>::rejectedWith(Reason::fromCurrentException());
        }
    } else if (value.kind() == Asset::Kind::BITMAP) {
        bitmap = value.sharedBitmap();
    } else {
        return Promise<TexturePtr>::rejectedWith(std::invalid_argument(
            "uploadTexture: only raw bytes and bitmaps can be uploaded, not " + value.toString()));
    }
    Deferred<TexturePtr> deferred;
    // The texture is held until the display reports the upload complete.
    auto keep = std::make_shared<TexturePtr>();
    try {
        *keep = rt::Texture::fromBitmapData(*bitmap, options, [deferred, keep](const TexturePtr& texture) {
            deferred.resolve(texture);
            keep->reset();
        });
    } catch (...) {
        return Promise<TexturePtr>::rejectedWith(Reason::fromCurrentException());
    }
    return deferred.promise();
}

} // namespace orvane
