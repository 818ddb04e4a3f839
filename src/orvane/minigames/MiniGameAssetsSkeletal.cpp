/*
 * Builds skeleton data from a JSON text and an atlas, and keeps it in the cache beside the files
 * it came from. Both load paths check the name, go through getCacheOrLoad under the skeleton key,
 * wait for their parts together and end in readSkeleton. The parts stay cached under keys of their
 * own, so an unload has to drop several entries.
 */
#include "orvane/minigames/MiniGameAssetsSkeletal.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/scene/skeletal/PrefixedAttachmentLoader.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/skeleton/SkeletonData.h"
#include "runtime/skeleton/SkeletonReader.h"

#include <stdexcept>
#include <tuple>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameAssetsSkeletal"));
    return log;
}

Assets::SkeletonPtr readSkeleton(const Assets::AtlasPtr& atlas, const std::string& json, const std::string& prefix) {
    // An atlas load may resolve with null. Thrown inside a then callback, this becomes a failed
    // load.
    if (!atlas)
        throw std::invalid_argument("loadSkeletal: no atlas");
    // With the prefix "hero/" an image "arm" is looked up in the atlas as "hero/arm"; an empty
    // prefix leaves names as they are.
    PrefixedAttachmentLoader loader(atlas, prefix);
    return rt::SkeletonReader(loader).read(json);
}

template <class T> Promise<T> refused(const std::string& name) {
    log().warn("refused skeleton name", name);
    return Promise<T>::rejectedWith(Err(Err::INVALID_DATA, name));
}

} // namespace

Promise<std::string> MiniGameAssetsSkeletal::loadText(const std::string& file) {
    return getCacheOrLoad<std::string>(file, [this, file] {
        if (!folder())
            throw std::logic_error("loadText: no folder to load from");
        return folder()->load(file, "txt").then([](const Asset& content) { return content.text(); });
    });
}

Promise<Assets::SkeletonPtr> MiniGameAssetsSkeletal::loadSkeletal(const std::string& name) {
    return loadSkeletalOnAtlas(loadAtlas(name), name);
}

Promise<Assets::SkeletonPtr> MiniGameAssetsSkeletal::loadSkeletalOnAtlas(const AtlasPtr& atlas, const std::string& name,
                                                                         const std::string& prefixImages) {
    return loadSkeletalOnAtlas(Promise<AtlasPtr>::resolvedWith(atlas), name, prefixImages);
}

Promise<Assets::SkeletonPtr> MiniGameAssetsSkeletal::loadSkeletalOnAtlas(const Promise<AtlasPtr>& atlas,
                                                                         const std::string& name,
                                                                         const std::string& prefixImages) {
    // The name becomes part of a file path and of a cache key, so it is checked before either is
    // built.
    if (!isSafeName(name))
        return refused<SkeletonPtr>(name);
    // The key holds the name alone. Atlas and prefixImages take no part in it, so a name stands
    // for one combination until unloadSkeletal drops it.
    return getCacheOrLoad<SkeletonPtr>(skeletonKey(name), [this, atlas, name, prefixImages] {
        return Promise<>::all(atlas, loadText(assetPath(name) + ".json"))
            .then([prefixImages](const std::tuple<AtlasPtr, std::string>& loaded) {
                return readSkeleton(std::get<0>(loaded), std::get<1>(loaded), prefixImages);
            });
    });
}

Assets::SkeletonPtr MiniGameAssetsSkeletal::getSkeletal(const std::string& name) const {
    const Cached* value = getCache(skeletonKey(name));
    if (!value)
        return nullptr;
    // The cache holds several kinds of value; an entry of another kind reads as not loaded.
    const SkeletonPtr* skeleton = std::get_if<SkeletonPtr>(value);
    return skeleton ? *skeleton : nullptr;
}

void MiniGameAssetsSkeletal::unloadSkeletal(const std::string& name, bool includeAtlas) {
    if (includeAtlas)
        unloadAtlas(name);
    // This has to be the path that loadText was given, or the text would stay cached.
    uncache(assetPath(name) + ".json");
    uncache(skeletonKey(name));
}

Promise<Assets::SkeletonPtr> MiniGameAssetsSkeletal::loadSkeletalExport(const std::string& name, double scale,
                                                                        const std::string& extension) {
    if (!isSafeName(name))
        return refused<SkeletonPtr>(name);
    // The key is the one loadSkeletalOnAtlas uses too, so an export and an atlas skeleton of the
    // same name share one slot.
    return getCacheOrLoad<SkeletonPtr>(skeletonKey(name), [this, name, scale, extension] {
        const std::string description = assetPath(name) + ".atlas";
        return Promise<>::all(loadText(description), loadText(assetPath(name) + ".json"),
                              loadTexture(name, scale, extension))
            .then([description](const std::tuple<std::string, std::string, TexturePtr>& loaded) {
                const std::string& regions = std::get<0>(loaded);
                // The size is checked before the text reaches the atlas parser.
                if (regions.size() > MAX_DESCRIPTION_BYTES)
                    throw std::runtime_error("loadSkeletalExport: " + description + " is too large");
                auto atlas = std::make_shared<rt::TextureAtlas>(std::get<2>(loaded), regions, description);
                return readSkeleton(atlas, std::get<1>(loaded), {});
            });
    });
}

void MiniGameAssetsSkeletal::unloadSkeletalExport(const std::string& name) {
    uncache(skeletonKey(name));
    uncache(assetPath(name) + ".atlas");
    uncache(assetPath(name) + ".json");
    unloadTexture(name);
}

} // namespace orvane
