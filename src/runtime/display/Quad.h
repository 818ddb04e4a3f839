// A rectangle of four vertices, plain or textured. Its bounds are its rectangle, also for a
// trimmed texture region, whose pixels then cover only part of it.
#pragma once

#include "runtime/display/Mesh.h"

namespace rt {

class Quad : public Mesh {
public:
    Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

    // Sets the rectangle without scaling; -1 keeps the natural size (a texture's frame size).
    virtual void readjustSize(double width = -1, double height = -1);
    const Rectangle& rect() const { return rect_; }

    // Keeps the current size.
    void setTexture(std::shared_ptr<Texture> texture) override;
    bool containsPoint(const Point& local) const override;

protected:
    Rectangle contentBounds(const Matrix& toTarget) const override;
    // Places the vertices and texture coordinates for the rectangle and the texture.
    virtual void setupVertices();
    void setupQuad();

    Rectangle rect_;
};

} // namespace rt
