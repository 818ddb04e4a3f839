/*
 * Computes the four corners of a picture in skeleton space, shrinking the rectangle first when the
 * texture was trimmed.
 */
#include "runtime/skeleton/RegionAttachment.h"

#include "runtime/display/Matrix.h"
#include "runtime/display/Texture.h"

#include <numbers>

namespace rt {

RegionAttachment::RegionAttachment(std::string name, std::shared_ptr<Texture> texture)
    : Attachment(Kind::region, std::move(name)), texture_(std::move(texture)) {}

void RegionAttachment::computeVertices(const Matrix& boneWorld, std::array<MeshVertex, 4>& out) const {
    // The picture's rectangle within the untrimmed frame, in the attachment's own units.
    double left = -width / 2, top = -height / 2, w = width, h = height;
    // For a width of 100 and a frame 50 wide with x -5, sx is 2 and left moves from -50 to -40; a
    // texture 30 wide then covers 60 units, ending at 20.
    if (texture_ && texture_->frame()) {
        const Rectangle& f = *texture_->frame();
        // An empty frame gives scale 0, collapsing the picture instead of dividing by zero.
        const double sx = f.width > 0 ? width / f.width : 0;
        const double sy = f.height > 0 ? height / f.height : 0;
        left += -f.x * sx;
        top += -f.y * sy;
        w = texture_->width() * sx;
        h = texture_->height() * sy;
    }
    // Scaling and turning come before the move to (x, y), so they act about the picture's centre.
    const Matrix local = Matrix::scaling(scaleX, scaleY)
                             .then(Matrix::rotation(rotation * std::numbers::pi / 180))
                             .then(Matrix::translation(x, y))
                             .then(boneWorld);
    const double xs[4] = {left, left + w, left, left + w};
    const double ys[4] = {top, top, top + h, top + h};
    for (int i = 0; i < 4; ++i) {
        const Point p = local.transform(xs[i], ys[i]);
        out[i].x = static_cast<float>(p.x);
        out[i].y = static_cast<float>(p.y);
        // The low bit of i picks the column and the high bit the row: corner 2 gets u 0, v 1, the
        // bottom-left.
        out[i].u = static_cast<float>(i % 2);
        out[i].v = static_cast<float>(i / 2);
    }
}

} // namespace rt
