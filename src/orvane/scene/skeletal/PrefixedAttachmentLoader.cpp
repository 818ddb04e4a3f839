/*
 * Puts the prefix before the path of each region or mesh request and leaves the atlas lookup to
 * the base loader; the attachment's name is passed on unchanged.
 */
#include "orvane/scene/skeletal/PrefixedAttachmentLoader.h"

namespace orvane {

PrefixedAttachmentLoader::PrefixedAttachmentLoader(std::shared_ptr<const rt::TextureAtlas> atlas, std::string prefix)
    : AtlasAttachmentLoader(std::move(atlas)), prefix(std::move(prefix)) {}

std::shared_ptr<rt::RegionAttachment>
PrefixedAttachmentLoader::newRegionAttachment(const rt::Skin& skin, const std::string& name, const std::string& path) {
    // Joined without a separator, so the prefix must bring its own: "hero/" and "arm" give
    // "hero/arm". It is read on each call, so a change affects later requests only.
    return AtlasAttachmentLoader::newRegionAttachment(skin, name, prefix.empty() ? path : prefix + path);
}

std::shared_ptr<rt::MeshAttachment>
PrefixedAttachmentLoader::newMeshAttachment(const rt::Skin& skin, const std::string& name, const std::string& path) {
    return AtlasAttachmentLoader::newMeshAttachment(skin, name, prefix.empty() ? path : prefix + path);
}

} // namespace orvane
