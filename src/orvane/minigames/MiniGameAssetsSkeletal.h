// The game's asset loader with skeleton data for skeletal animations: a skeleton read from its JSON
// file over an atlas shared with other pictures, or from an export of its own (the atlas
// description, in the display's atlas format, over one texture). Skeleton data sit in the same
// cache as the files they were read from, under keys of their own.
#pragma once

#include "orvane/minigames/MiniGameAssets.h"

#include <string>

namespace orvane {

class MiniGameAssetsSkeletal : public MiniGameAssets {
public:
    // Put before the name in the key of skeleton data; no file name holds a ":".
    static constexpr std::string_view SKELETON_PREFIX = "skeleton:";

    using MiniGameAssets::MiniGameAssets;

    // loadSkeletalOnAtlas(loadAtlas(name), name).
    Promise<SkeletonPtr> loadSkeletal(const std::string& name);
    // The skeleton of definition/name.json whose pictures are found in the atlas, each image name
    // with prefixImages before it. A broken document fails the load and nothing is kept of it.
    Promise<SkeletonPtr> loadSkeletalOnAtlas(const Promise<AtlasPtr>& atlas, const std::string& name,
                                             const std::string& prefixImages = {});
    Promise<SkeletonPtr> loadSkeletalOnAtlas(const AtlasPtr& atlas, const std::string& name,
                                             const std::string& prefixImages = {});
    // Null when not loaded.
    SkeletonPtr getSkeletal(const std::string& name) const;
    // Forgets the skeleton data, its JSON file and (with includeAtlas) its atlas.
    void unloadSkeletal(const std::string& name, bool includeAtlas = true);

    // The export definition/name: name.atlas (the regions of the texture), name.json and the
    // texture loadTexture(name, scale, extension), loaded together.
    Promise<SkeletonPtr> loadSkeletalExport(const std::string& name, double scale = 1,
                                            const std::string& extension = "png");
    // Forgets the skeleton data, the atlas description, the JSON file and the texture.
    void unloadSkeletalExport(const std::string& name);

protected:
    // The text of a file below the definition folder, cached under its path.
    Promise<std::string> loadText(const std::string& file);

private:
    static std::string skeletonKey(const std::string& name) { return std::string(SKELETON_PREFIX) + name; }
};

} // namespace orvane
