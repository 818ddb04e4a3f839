/*
 * Turns image paths into textured attachments by looking each path up in an atlas held for the
 * loader's lifetime. Region and mesh requests go through one shared lookup, which either yields a
 * texture or throws, while bounding boxes need no picture and skip it. The skin argument plays no
 * part in the choice.
 */
#include "runtime/skeleton/AtlasAttachmentLoader.h"

#include "runtime/display/TextureAtlas.h"
#include "runtime/skeleton/SkeletonError.h"

#include <stdexcept>

namespace rt {

AtlasAttachmentLoader::AtlasAttachmentLoader(std::shared_ptr<const TextureAtlas> atlas) : atlas_(std::move(atlas)) {
    // Tests the member because the parameter has already been moved from and is null here.
    if (!atlas_)
        throw std::logic_error("AtlasAttachmentLoader: no atlas");
}

// Throws instead of answering null, since a null attachment would make the reader silently leave
// it out.
std::shared_ptr<Texture> AtlasAttachmentLoader::region(const std::string& name, const std::string& path) const {
    std::shared_ptr<Texture> texture = atlas_->getTexture(path);
    if (!texture)
        throw SkeletonError("attachment " + name + ": no region \"" + path + "\" in the atlas");
    return texture;
}

std::shared_ptr<RegionAttachment> AtlasAttachmentLoader::newRegionAttachment(const Skin&, const std::string& name,
                                                                             const std::string& path) {
    return std::make_shared<RegionAttachment>(name, region(name, path));
}

std::shared_ptr<MeshAttachment> AtlasAttachmentLoader::newMeshAttachment(const Skin&, const std::string& name,
                                                                         const std::string& path) {
    return std::make_shared<MeshAttachment>(name, region(name, path));
}

std::shared_ptr<BoundingBoxAttachment> AtlasAttachmentLoader::newBoundingBoxAttachment(const Skin&,
                                                                                       const std::string& name) {
    return std::make_shared<BoundingBoxAttachment>(name);
}

} // namespace rt
