// Reads a skeleton document (JSON) into skeleton data, asking an attachment loader for the
// pictures. Every count is bounded, every reference checked and every number finite; a broken
// or hostile document throws SkeletonError naming what is wrong, and nothing is kept of it.
#pragma once
#include "runtime/skeleton/AttachmentLoader.h"
#include "runtime/skeleton/SkeletonData.h"
#include <cstddef>
#include <memory>
#include <string_view>

namespace rt {

class SkeletonReader {
public:
    static constexpr std::size_t kMaxBytes = 16 << 20;
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxBones = 256;
    static constexpr std::size_t kMaxSlots = 256;
    static constexpr std::size_t kMaxSkins = 64;
    static constexpr std::size_t kMaxAttachments = 4096;
    static constexpr std::size_t kMaxMeshVertices = 4096;
    static constexpr std::size_t kMaxTriangles = 8192;
    static constexpr std::size_t kMaxEvents = 256;
    static constexpr std::size_t kMaxAnimations = 512;
    static constexpr std::size_t kMaxKeys = 4096;
    static constexpr std::size_t kMaxNameLength = 256;
    static constexpr double kMaxDuration = 3600;
    static constexpr double kMaxCoordinate = 1e6;
    // The product of the scales from the root to any bone, setup and animated keys at their largest.
    static constexpr double kMaxScaleProduct = 1e4;

    explicit SkeletonReader(AttachmentLoader& loader) : loader_(&loader) {}

    // The document:
    // {"version": 1,
    //  "bones": [{"name", "parent"?, "x"?, "y"?, "rotation"?, "scaleX"?, "scaleY"?}, ...],
    //  "slots": [{"name", "bone", "color"?: "RRGGBBAA", "attachment"?}, ...],
    //  "skins": {"default": {SLOT: {NAME: {"type"?: "region" | "mesh" | "boundingBox", "path"?, ...}}}},
    //  "events": [NAME, ...],
    //  "animations": [{"name", "duration", "bones"?: {BONE: {"rotate"?: [{"time", "angle"}],
    //      "translate"?: [{"time", "x", "y"}], "scale"?: [{"time", "x", "y"}]}},
    //      "slots"?: {SLOT: {"color"?: [{"time", "color"}], "attachment"?: [{"time", "name": NAME | null}]}},
    //      "events"?: [{"time", "name"}]}, ...]}
    //
    // A region has x, y, rotation, scaleX, scaleY, width and height; a mesh has "vertices" (x, y
    // pairs in its slot's bone), "uvs" (one pair per vertex, 0 to 1 over its picture) and
    // "triangles"; a bounding box has "vertices". The path defaults to the attachment's name.
    std::shared_ptr<SkeletonData> read(std::string_view json) const;

private:
    AttachmentLoader* loader_;
};

} // namespace rt
