/*
 * Builds the vertices of a textured quad, either as a plain quad or, with a grid set, as 16
 * vertices forming 9 quads. The grid's geometry depends on the image's scale, so each grid build
 * notes the scale it used and render() builds again when that no longer matches.
 */
#include "runtime/display/Image.h"

#include "runtime/display/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace rt {

Image::Image(std::shared_ptr<Texture> texture) : Quad(0, 0) {
    if (!texture)
        throw std::logic_error("Image: the texture is null");
    // Must be set before readjustSize(), which takes the size from the texture.
    texture_ = std::move(texture);
    readjustSize();
}

void Image::setScale9Grid(std::optional<Rectangle> grid) {
    scale9Grid_ = grid;
    setupVertices();
}

void Image::render(Painter& painter) {
    // The grid's corners are sized against the image's own scale.
    if (scale9Grid_ && (builtScaleX_ != scaleX() || builtScaleY_ != scaleY()))
        setupVertices();
    Quad::render(painter);
}

void Image::setupVertices() {
    if (scale9Grid_ && texture_) {
        setupScale9();
    } else {
        setupQuad();
    }
}

void Image::setupScale9() {
    builtScaleX_ = scaleX();
    builtScaleY_ = scaleY();
    const double tw = texture_->width(), th = texture_->height();
    const Rectangle& g = *scale9Grid_;
    // Grid lines in the image's coordinates: the outer bands keep their texture size on screen,
    // shrunk together when the image is too small for both.
    auto lines = [](double size, double scale, double first, double last, double texSize, double out[4], float uv[4]) {
        // Dividing by the scale cancels it on screen: a band of 10 at scale 2 is 5 wide here. The
        // absolute value keeps bands positive in a mirrored image, and a scale near 0 counts as 1
        // to avoid dividing by it.
        const double s = std::abs(scale) > 1e-8 ? std::abs(scale) : 1;
        double a = std::max(0.0, first) / s, b = std::max(0.0, texSize - last) / s;
        // Bands of 30 and 10 in a size of 20 get f = 0.5 and become 15 and 5, leaving the middle 0
        // wide.
        if (a + b > size) {
            const double f = a + b > 0 ? size / (a + b) : 0;
            a *= f;
            b *= f;
        }
        out[0] = 0;
        out[1] = a;
        out[2] = size - b;
        out[3] = size;
        uv[0] = 0;
        uv[1] = static_cast<float>(std::clamp(first / texSize, 0.0, 1.0));
        uv[2] = static_cast<float>(std::clamp(last / texSize, 0.0, 1.0));
        uv[3] = 1;
    };
    double xs[4], ys[4];
    float us[4], vs[4];
    lines(rect_.width, scaleX(), g.x, g.right(), tw, xs, us);
    lines(rect_.height, scaleY(), g.y, g.bottom(), th, ys, vs);
    const std::uint32_t tint = color();
    // Read before assign() discards the old vertices; the first one's alpha goes to all 16.
    const float alpha = vertices_.empty() ? 1.0f : vertices_.front().alpha;
    vertices_.assign(16, MeshVertex{});
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            MeshVertex& v = vertices_[static_cast<std::size_t>(row * 4 + col)];
            v.x = static_cast<float>(xs[col]);
            v.y = static_cast<float>(ys[row]);
            v.u = us[col];
            v.v = vs[row];
            v.color = tint;
            v.alpha = alpha;
        }
    }
    indices_.clear();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // With 4 vertices to a row, row 1 and column 2 give the corners 6, 7, 10 and 11.
            const auto tl = static_cast<std::uint16_t>(row * 4 + col);
            addQuad(tl, static_cast<std::uint16_t>(tl + 1), static_cast<std::uint16_t>(tl + 4),
                    static_cast<std::uint16_t>(tl + 5));
        }
    }
}

} // namespace rt
