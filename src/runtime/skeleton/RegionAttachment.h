// A rectangular picture placed on its bone: centred at (x, y), turned and scaled, width × height
// in the bone's units. A trimmed atlas region keeps its place inside the untrimmed rectangle.
#pragma once
#include "runtime/display/MeshVertex.h"
#include "runtime/skeleton/Attachment.h"
#include <array>
#include <memory>

namespace rt {

struct Matrix;
class Texture;

class RegionAttachment : public Attachment {
public:
    RegionAttachment(std::string name, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    // The four corners (top-left, top-right, bottom-left, bottom-right) in the skeleton's space,
    // with texture coordinates; colours are left to the caller.
    void computeVertices(const Matrix& boneWorld, std::array<MeshVertex, 4>& out) const;

private:
    std::shared_ptr<Texture> texture_;
};

} // namespace rt
