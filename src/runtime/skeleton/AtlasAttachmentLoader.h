// Finds the pictures of region and mesh attachments in a texture atlas by their image path.
#pragma once
#include "runtime/skeleton/AttachmentLoader.h"
#include <memory>

namespace rt {

class TextureAtlas;
class Texture;

class AtlasAttachmentLoader : public AttachmentLoader {
public:
    // Throws std::logic_error without an atlas.
    explicit AtlasAttachmentLoader(std::shared_ptr<const TextureAtlas> atlas);
    const std::shared_ptr<const TextureAtlas>& atlas() const { return atlas_; }

    // Throw SkeletonError when the atlas has no region at the path.
    std::shared_ptr<RegionAttachment> newRegionAttachment(const Skin& skin, const std::string& name,
                                                          const std::string& path) override;
    std::shared_ptr<MeshAttachment> newMeshAttachment(const Skin& skin, const std::string& name,
                                                      const std::string& path) override;
    std::shared_ptr<BoundingBoxAttachment> newBoundingBoxAttachment(const Skin& skin, const std::string& name) override;

private:
    std::shared_ptr<Texture> region(const std::string& name, const std::string& path) const;
    std::shared_ptr<const TextureAtlas> atlas_;
};

} // namespace rt
