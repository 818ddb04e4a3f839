// The cache of textures, atlases, bitmap fonts, bitmaps and sounds: one shared promise per cache
// key, paths built under a definition folder, claims, and a purge for the reboot.
#pragma once

#include "orvane/loading/Asset.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/promise/Promise.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace pugi {
class xml_document;
}

namespace rt {
class Texture;
class TextureAtlas;
struct BitmapData;
struct SoundData;
class SkeletonData;
} // namespace rt

namespace orvane {

class Assets {
public:
    using TexturePtr = std::shared_ptr<rt::Texture>;
    using AtlasPtr = std::shared_ptr<rt::TextureAtlas>;
    using BitmapPtr = std::shared_ptr<const rt::BitmapData>;
    using XMLPtr = std::shared_ptr<const pugi::xml_document>;
    using SoundPtr = std::shared_ptr<const rt::SoundData>;
    using SkeletonPtr = std::shared_ptr<const rt::SkeletonData>;
    // A font load caches the font's name.
    using Cached =
        std::variant<std::monostate, TexturePtr, AtlasPtr, BitmapPtr, XMLPtr, SoundPtr, SkeletonPtr, std::string>;

    // Our texture container, the same for packaged and remote files.
    static constexpr std::string_view TEXTURE_EXTENSION = "atf";
    static constexpr double PURGE_DELAY_MS = 30;
    // Atlas and font descriptions above this size are refused before they are parsed.
    static constexpr std::size_t MAX_DESCRIPTION_BYTES = std::size_t(4) << 20;

    explicit Assets(std::shared_ptr<AssetFolder> folder = nullptr, std::string definition = "SD");
    virtual ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    const std::shared_ptr<AssetFolder>& folder() const { return folder_; }
    void setFolder(std::shared_ptr<AssetFolder> folder) { folder_ = std::move(folder); }
    const std::string& definition() const { return definition_; }
    virtual void setDefinition(std::string definition) { definition_ = std::move(definition); }
    bool cacheTextureBitmapDatas = false;

    // A game's cache may scale what it is asked for; overrides keep these defaults.
    virtual Promise<TexturePtr> loadTexture(const std::string& name, double scale = 1,
                                            std::string_view extension = TEXTURE_EXTENSION, bool mipMaps = false,
                                            bool optimizeRenderTexture = false, const std::string& format = "bgra",
                                            bool repeat = false);
    virtual Promise<AtlasPtr> loadAtlas(const std::string& name, double scale = 1,
                                        std::string_view extension = TEXTURE_EXTENSION, bool mipMaps = false,
                                        bool optimizeRenderTexture = false);
    // The name carries its own extension; `extension` is only a format hint for the folder.
    Promise<BitmapPtr> loadImage(const std::string& name, const std::string& extension = {});
    // Registers the font with the display's text rendering and resolves with its name.
    Promise<std::string> loadFont(const std::string& fontName, double scale = 1,
                                  std::string_view extension = TEXTURE_EXTENSION, bool mipMaps = false,
                                  bool optimizeRenderTexture = false);
    Promise<XMLPtr> loadFontXML(const std::string& fontName);
    Promise<SoundPtr> loadSound(const std::string& name);

    // Null (with a warning when nothing is cached) unless a value of that kind is cached.
    TexturePtr getTexture(const std::string& name) const;
    AtlasPtr getAtlas(const std::string& atlas) const;
    BitmapPtr getImage(const std::string& name) const;
    SoundPtr getSound(const std::string& name) const;
    // The region `type`, else `type` + ".png", else null.
    TexturePtr getAtlasTexture(const std::string& atlas, const std::string& type) const;

    void unloadAtlas(const std::string& name);
    // With inAssetsFolder false the name is the cache key itself.
    void unloadTexture(const std::string& name, bool inAssetsFolder = true);
    void unloadImage(const std::string& name);

    // Counts a claim on a cached value; returns the value in every case.
    template <class P> const P& claim(const P& value) {
        claimAddress(value.get());
        return value;
    }
    // The last release removes the value's key.
    template <class P> void unclaim(const P& value) { unclaimAddress(value.get()); }

    // Without a current display it does nothing.
    virtual void registerFont(const TexturePtr& texture, std::string_view xml, const std::string& name);

    // Cancels pending loads with "rebooting", forgets every value, disposes the folder; resolves
    // with true PURGE_DELAY_MS later.
    virtual Promise<bool> purge();

    // A name that the asset folders take as it is (AssetFolder::safePath) and that holds no
    // backslash; other names are refused with "invalidData".
    static bool isSafeName(std::string_view name);

protected:
    std::string assetPath(const std::string& name) const { return definition_ + "/" + name; }
    std::string fontPath(const std::string& name) const { return definition_ + "/fonts/" + name; }
    static std::string soundPath(const std::string& name) { return "sounds/" + name; }

    // The value under the key, or none with the warning "getCache: not found".
    const Cached* getCache(const std::string& key) const;
    template <class T> Promise<T> getCacheOrLoad(const std::string& key, const std::function<Promise<T>()>& load);
    void cache(const std::string& key, Cached value);
    void uncache(const std::string& key, const std::string& error = "cancelled");

    virtual Promise<TexturePtr> uploadTexture(const Asset& value, double scale = 1, bool mipMaps = false,
                                              bool optimizeRenderTexture = false, const std::string& format = "bgra",
                                              bool repeat = false);

private:
    struct Pending {
        virtual ~Pending() = default;
        virtual bool completed() const = 0;
        virtual void cancel(const std::string& reason) = 0;
    };
    template <class T> struct PendingOf : Pending {
        explicit PendingOf(Promise<T> p) : promise(std::move(p)) {}
        bool completed() const override { return promise.completed(); }
        void cancel(const std::string& reason) override { promise.cancel(reason); }
        Promise<T> promise;
    };

    template <class T> T cachedAs(const std::string& key) const;
    AssetFolder& requireFolder() const;
    void claimAddress(const void* value);
    void unclaimAddress(const void* value);
    // Drops the name and claims kept for a cached value's address.
    void forgetAddress(const Cached& value);
    void keepBitmap(const std::string& key, const Asset& fetched);
    // The image and its description (as text), fetched together.
    Promise<AssetFolder::Contents> fetchWithDescription(const std::string& image, const std::string& xml);
    void logLoadError(const std::string& key, const std::string& failure) const;
    template <class T> static Promise<T> refuse(const std::string& name);

    std::shared_ptr<AssetFolder> folder_;
    std::string definition_;
    std::map<std::string, Cached, std::less<>> values_;
    std::map<std::string, std::shared_ptr<Pending>, std::less<>> promises_;
    std::map<const void*, std::string> names_;
    std::map<const void*, unsigned> claims_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class T> Promise<T> Assets::getCacheOrLoad(const std::string& key, const std::function<Promise<T>()>& load) {
    if (auto found = promises_.find(key); found != promises_.end()) {
        if (auto* typed = dynamic_cast<PendingOf<T>*>(found->second.get()))
            return typed->promise;
        return Promise<T>::rejectedWith(
            std::logic_error("getCacheOrLoad: \"" + key + "\" holds another kind of asset"));
    }
    Deferred<T> deferred;
    auto pending = std::make_shared<PendingOf<T>>(deferred.promise());
    promises_[key] = pending;
    std::weak_ptr<Pending> mine = pending;
    std::weak_ptr<int> life = life_;
    auto ours = [this, key, mine] {
        auto found = promises_.find(key);
        return found != promises_.end() && found->second == mine.lock();
    };
    auto fail = [this, key, ours, life](const Reason& failure) {
        if (life.expired() || !ours())
            return;
        const std::string text = failure.toString();
        logLoadError(key, text);
        uncache(key, text);
    };
    Promise<T> loading;
    try {
        loading = load();
    } catch (...) {
        fail(Reason::fromCurrentException());
        return deferred.promise();
    }
    // A value whose entry was removed meanwhile is dropped here, never put back.
    loading.then(
        [this, key, ours, life, deferred](const T& value) {
            if (life.expired() || !ours())
                return;
            cache(key, Cached(value));
            deferred.resolve(value);
        },
        fail);
    return deferred.promise();
}

} // namespace orvane
