// Finds a skeleton's pictures in an atlas shared by many skeletons, where they sit under a name
// prefix such as the skeleton's folder.
#pragma once

#include "runtime/skeleton/AtlasAttachmentLoader.h"

#include <memory>
#include <string>

namespace orvane {

class PrefixedAttachmentLoader : public rt::AtlasAttachmentLoader {
public:
    explicit PrefixedAttachmentLoader(std::shared_ptr<const rt::TextureAtlas> atlas, std::string prefix = {});

    std::shared_ptr<rt::RegionAttachment> newRegionAttachment(const rt::Skin& skin, const std::string& name,
                                                              const std::string& path) override;
    std::shared_ptr<rt::MeshAttachment> newMeshAttachment(const rt::Skin& skin, const std::string& name,
                                                          const std::string& path) override;

    // Empty: paths are looked up as they are.
    std::string prefix;
};

} // namespace orvane
