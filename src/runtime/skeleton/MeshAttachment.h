// A textured triangle mesh bound to its slot's bone: vertices in the bone's coordinates, texture
// coordinates 0 to 1 over the atlas region, triangles as index triples.
#pragma once
#include "runtime/display/MeshVertex.h"
#include "runtime/skeleton/Attachment.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

struct Matrix;
class Texture;

class MeshAttachment : public Attachment {
public:
    MeshAttachment(std::string name, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // x, y pairs; u, v pairs of the same count.
    std::vector<float> vertices;
    std::vector<float> uvs;
    std::vector<std::uint16_t> triangles;
    int numVertices() const { return static_cast<int>(vertices.size() / 2); }
    // Writes numVertices() vertices into out, in the skeleton's space.
    void computeVertices(const Matrix& boneWorld, MeshVertex* out) const;

private:
    std::shared_ptr<Texture> texture_;
};

} // namespace rt
