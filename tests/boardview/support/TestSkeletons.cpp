/*
 * Writes a minimal skeleton document as JSON text and has the ordinary skeleton reader parse it,
 * so tests get animations of known length without asset files. The loader handed to the reader
 * returns null for each kind of attachment.
 */
#include "boardview/support/TestSkeletons.h"

#include "runtime/skeleton/AttachmentLoader.h"
#include "runtime/skeleton/SkeletonData.h"
#include "runtime/skeleton/SkeletonReader.h"

namespace board_test {

namespace {

// Skeletons without pictures: their attachments are left out.
class NoPictures : public rt::AttachmentLoader {
public:
    std::shared_ptr<rt::RegionAttachment> newRegionAttachment(const rt::Skin&, const std::string&,
                                                              const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<rt::MeshAttachment> newMeshAttachment(const rt::Skin&, const std::string&,
                                                          const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<rt::BoundingBoxAttachment> newBoundingBoxAttachment(const rt::Skin&, const std::string&) override {
        return nullptr;
    }
};

} // namespace

// Names go into the JSON unescaped, so they must hold no quotes or backslashes. An entry idle of
// 1.5 becomes {"name": "idle", "duration": 1.500000}; an empty map leaves a valid, empty list.
std::shared_ptr<const rt::SkeletonData> skeletonOf(const Lengths& animations) {
    std::string json = R"({"version": 1, "bones": [{"name": "root"}], "slots": [], "skins": {"default": {}},
                          "animations": [)";
    // Puts a comma before each entry but the first, as JSON allows no trailing one.
    bool first = true;
    for (const auto& [name, seconds] : animations) {
        json += (first ? "" : ",") + std::string(R"({"name": ")") + name + R"(", "duration": )" +
                std::to_string(seconds) + "}";
        first = false;
    }
    json += "]}";
    NoPictures loader;
    return rt::SkeletonReader(loader).read(json);
}

} // namespace board_test
