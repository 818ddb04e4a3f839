/*
 * Places a mesh by sending each vertex through the bone's world matrix.
 */
#include "runtime/skeleton/MeshAttachment.h"

#include "runtime/display/Matrix.h"

namespace rt {

MeshAttachment::MeshAttachment(std::string name, std::shared_ptr<Texture> texture)
    : Attachment(Kind::mesh, std::move(name)), texture_(std::move(texture)) {}

// uvs must be at least as long as vertices. Colour and alpha are not written, so the caller has to
// set them.
void MeshAttachment::computeVertices(const Matrix& boneWorld, MeshVertex* out) const {
    const int n = numVertices();
    for (int i = 0; i < n; ++i) {
        const Point p = boneWorld.transform(vertices[2 * i], vertices[2 * i + 1]);
        out[i].x = static_cast<float>(p.x);
        out[i].y = static_cast<float>(p.y);
        out[i].u = uvs[2 * i];
        out[i].v = uvs[2 * i + 1];
    }
}

} // namespace rt
