/*
 * Keeps four mesh vertices in step with a rectangle and a texture. Changes of size or texture go
 * through the virtual setupVertices, which a subclass can replace, while setupQuad holds the plain
 * four-corner layout and leaves colours alone.
 */
#include "runtime/display/Quad.h"

#include "runtime/display/Texture.h"

#include <stdexcept>

namespace rt {

Quad::Quad(double width, double height, std::uint32_t color) : rect_{0, 0, width, height} {
    // Written as a negation so that NaN is refused too.
    if (!(width >= 0) || !(height >= 0))
        throw std::logic_error("Quad: the size must not be negative");
    vertices_.resize(4);
    indices_ = {0, 1, 2, 1, 3, 2};
    // Calls setupQuad directly, since a virtual call in a constructor would not reach a subclass's
    // setupVertices.
    setupQuad();
    setColor(color);
}

void Quad::readjustSize(double width, double height) {
    if (width < 0)
        width = texture_ ? texture_->frameWidth() : rect_.width;
    if (height < 0)
        height = texture_ ? texture_->frameHeight() : rect_.height;
    rect_ = Rectangle{0, 0, width, height};
    setupVertices();
}

void Quad::setTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_)
        return;
    Mesh::setTexture(std::move(texture));
    // Follows the base call because the layout reads the texture's frame.
    setupVertices();
}

void Quad::setupVertices() {
    setupQuad();
}

void Quad::setupQuad() {
    // Corners run top left, top right, bottom left, bottom right; the two triangles share the edge
    // from 1 to 2.
    if (vertices_.size() != 4 || indices_.size() != 6) {
        vertices_.resize(4);
        indices_ = {0, 1, 2, 1, 3, 2};
    }
    double l = 0, t = 0, r = rect_.width, b = rect_.height;
    if (texture_ && texture_->frame()) {
        // The region sits inside its untrimmed frame, which the rectangle stretches.
        const Rectangle& f = *texture_->frame();
        const double sx = f.width > 0 ? rect_.width / f.width : 1, sy = f.height > 0 ? rect_.height / f.height : 1;
        // For a rectangle 200 wide, a frame with x -10 and width 100 gives a scale of 2. A region
        // 50 wide then spans 20 to 120.
        l = -f.x * sx;
        t = -f.y * sy;
        r = l + texture_->width() * sx;
        b = t + texture_->height() * sy;
    }
    const float xs[4] = {float(l), float(r), float(l), float(r)};
    const float ys[4] = {float(t), float(t), float(b), float(b)};
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        vertices_[i].x = xs[i];
        vertices_[i].y = ys[i];
        vertices_[i].u = us[i];
        vertices_[i].v = vs[i];
    }
}

Rectangle Quad::contentBounds(const Matrix& toTarget) const {
    return toTarget.transform(rect_);
}

bool Quad::containsPoint(const Point& local) const {
    return rect_.contains(local);
}

} // namespace rt
