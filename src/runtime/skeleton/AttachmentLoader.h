// Makes the attachments a skeleton reader finds, with their pictures; the reader fills in the
// geometry. Answering null leaves that attachment out of the skeleton.
#pragma once
#include "runtime/skeleton/BoundingBoxAttachment.h"
#include "runtime/skeleton/MeshAttachment.h"
#include "runtime/skeleton/RegionAttachment.h"
#include "runtime/skeleton/Skin.h"
#include <memory>
#include <string>

namespace rt {

class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;
    virtual std::shared_ptr<RegionAttachment> newRegionAttachment(const Skin& skin, const std::string& name,
                                                                  const std::string& path) = 0;
    virtual std::shared_ptr<MeshAttachment> newMeshAttachment(const Skin& skin, const std::string& name,
                                                              const std::string& path) = 0;
    virtual std::shared_ptr<BoundingBoxAttachment> newBoundingBoxAttachment(const Skin& skin,
                                                                            const std::string& name) = 0;
};

} // namespace rt
