// Test helper: an atlas loader for skeletons that name their pictures by file while the atlas holds
// them under one folder (the test chest's pictures sit under "chest/").
#pragma once

#include "runtime/skeleton/AtlasAttachmentLoader.h"

#include <memory>
#include <string>
#include <utility>

namespace testing_support {

class FolderAttachmentLoader : public rt::AtlasAttachmentLoader {
public:
    FolderAttachmentLoader(std::shared_ptr<const rt::TextureAtlas> atlas, std::string folder)
        : AtlasAttachmentLoader(std::move(atlas)), folder_(std::move(folder)) {}

    std::shared_ptr<rt::RegionAttachment> newRegionAttachment(const rt::Skin& skin, const std::string& name,
                                                              const std::string& path) override {
        return AtlasAttachmentLoader::newRegionAttachment(skin, name, folder_ + path);
    }
    std::shared_ptr<rt::MeshAttachment> newMeshAttachment(const rt::Skin& skin, const std::string& name,
                                                          const std::string& path) override {
        return AtlasAttachmentLoader::newMeshAttachment(skin, name, folder_ + path);
    }

private:
    std::string folder_;
};

} // namespace testing_support
