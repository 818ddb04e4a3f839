// Triangles with editable vertices and indices, coloured per vertex and optionally textured.
// Texture coordinates are in the texture's own space; for a region of an atlas they are mapped to
// the atlas when drawn, so swapping the texture keeps them meaningful.
#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/MeshVertex.h"
#include "runtime/display/TextureSmoothing.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class Texture;

class Mesh : public DisplayObject {
public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint16_t> indices);

    int numVertices() const { return static_cast<int>(vertices_.size()); }
    // New vertices are white, opaque, at (0, 0).
    void setNumVertices(int n);
    Point getVertexPosition(int i) const;
    void setVertexPosition(int i, double x, double y);
    Point getTexCoords(int i) const;
    void setTexCoords(int i, double u, double v);
    std::uint32_t getVertexColor(int i) const;
    void setVertexColor(int i, std::uint32_t rgb);
    double getVertexAlpha(int i) const;
    void setVertexAlpha(int i, double alpha);
    // Reads the first vertex's colour; writes every vertex's.
    std::uint32_t color() const;
    void setColor(std::uint32_t rgb);

    // Three indices per triangle; indices past the last vertex keep the mesh from being drawn.
    int numIndices() const { return static_cast<int>(indices_.size()); }
    void setNumIndices(int n);
    std::uint16_t getIndex(int i) const;
    void setIndex(int i, std::uint16_t vertex);
    void addTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);
    // Two triangles over a, b, c, d given as top-left, top-right, bottom-left, bottom-right.
    void addQuad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d);
    void clearIndices() { indices_.clear(); }
    // Frees spare capacity of both stores.
    void trim();

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    virtual void setTexture(std::shared_ptr<Texture> texture);
    TextureSmoothing textureSmoothing() const { return smoothing_; }
    void setTextureSmoothing(TextureSmoothing smoothing) { smoothing_ = smoothing; }

    // The bounds of the vertices in the mesh's own coordinates.
    Rectangle vertexBounds() const;

    void render(Painter& painter) override;
    // On any of the triangles.
    bool containsPoint(const Point& local) const override;

protected:
    Rectangle contentBounds(const Matrix& toTarget) const override;
    MeshVertex& vertexAt(int i);
    const MeshVertex& vertexAt(int i) const;

    std::vector<MeshVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::shared_ptr<Texture> texture_;
    TextureSmoothing smoothing_ = TextureSmoothing::bilinear;
};

} // namespace rt
