/*
 * Edits and measures a vertex list and a separate index list that is read three at a time as
 * triangles. Indices are not checked against the vertex count when set, so the lists can be filled
 * in either order, and containsPoint() skips triangles that reach past the last vertex. Bounds
 * come from the vertices alone, including those no triangle uses.
 */
#include "runtime/display/Mesh.h"

#include "runtime/display/Painter.h"
#include "runtime/display/Texture.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace rt {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<std::uint16_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

MeshVertex& Mesh::vertexAt(int i) {
    // Negative values are refused before the cast to size_t, which would turn -1 into a huge
    // index.
    if (i < 0 || i >= numVertices())
        throw std::logic_error("Mesh: vertex index out of range");
    return vertices_[static_cast<std::size_t>(i)];
}

const MeshVertex& Mesh::vertexAt(int i) const {
    if (i < 0 || i >= numVertices())
        throw std::logic_error("Mesh: vertex index out of range");
    return vertices_[static_cast<std::size_t>(i)];
}

void Mesh::setNumVertices(int n) {
    if (n < 0)
        throw std::logic_error("setNumVertices: negative count");
    // Shrinking leaves the indices alone, so some may then point past the last vertex.
    vertices_.resize(static_cast<std::size_t>(n));
}

Point Mesh::getVertexPosition(int i) const {
    const auto& v = vertexAt(i);
    return {v.x, v.y};
}

void Mesh::setVertexPosition(int i, double x, double y) {
    auto& v = vertexAt(i);
    v.x = static_cast<float>(x);
    v.y = static_cast<float>(y);
}

Point Mesh::getTexCoords(int i) const {
    const auto& v = vertexAt(i);
    return {v.u, v.v};
}

void Mesh::setTexCoords(int i, double u, double v) {
    auto& vx = vertexAt(i);
    vx.u = static_cast<float>(u);
    vx.v = static_cast<float>(v);
}

std::uint32_t Mesh::getVertexColor(int i) const {
    return vertexAt(i).color;
}
void Mesh::setVertexColor(int i, std::uint32_t rgb) {
    // Only the low 24 bits are kept: 0xFF336699 is stored as 0x336699, as alpha has its own field.
    vertexAt(i).color = rgb & 0xFFFFFF;
}
double Mesh::getVertexAlpha(int i) const {
    return vertexAt(i).alpha;
}
void Mesh::setVertexAlpha(int i, double alpha) {
    vertexAt(i).alpha = static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

std::uint32_t Mesh::color() const {
    return vertices_.empty() ? 0xFFFFFF : vertices_.front().color;
}

void Mesh::setColor(std::uint32_t rgb) {
    for (auto& v : vertices_)
        v.color = rgb & 0xFFFFFF;
}

void Mesh::setNumIndices(int n) {
    if (n < 0)
        throw std::logic_error("setNumIndices: negative count");
    // Added indices are 0 and refer to the first vertex until setIndex() changes them.
    indices_.resize(static_cast<std::size_t>(n));
}

std::uint16_t Mesh::getIndex(int i) const {
    if (i < 0 || i >= numIndices())
        throw std::logic_error("getIndex: index out of range");
    return indices_[static_cast<std::size_t>(i)];
}

void Mesh::setIndex(int i, std::uint16_t vertex) {
    if (i < 0 || i >= numIndices())
        throw std::logic_error("setIndex: index out of range");
    indices_[static_cast<std::size_t>(i)] = vertex;
}

void Mesh::addTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void Mesh::addQuad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    // Both triangles share the edge from b to c and wind the same way: corners 0, 1, 2, 3 append
    // 0, 1, 2, 1, 3, 2.
    indices_.insert(indices_.end(), {a, b, c, b, d, c});
}

void Mesh::trim() {
    vertices_.shrink_to_fit();
    indices_.shrink_to_fit();
}

void Mesh::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
}

Rectangle Mesh::vertexBounds() const {
    if (vertices_.empty())
        return {};
    float l = vertices_[0].x, t = vertices_[0].y, r = l, b = t;
    for (const auto& v : vertices_) {
        l = std::min(l, v.x);
        r = std::max(r, v.x);
        t = std::min(t, v.y);
        b = std::max(b, v.y);
    }
    return Rectangle{l, t, static_cast<double>(r) - l, static_cast<double>(b) - t};
}

// Transforms each vertex before measuring, which under rotation can give a tighter box than
// transforming vertexBounds(). The infinite starting values are replaced by the first vertex, so
// an empty mesh has to be handled apart.
Rectangle Mesh::contentBounds(const Matrix& toTarget) const {
    if (vertices_.empty())
        return DisplayObject::contentBounds(toTarget);
    double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
    for (const auto& v : vertices_) {
        const Point p = toTarget.transform(v.x, v.y);
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return Rectangle{l, t, r - l, b - t};
}

bool Mesh::containsPoint(const Point& p) const {
    const std::size_t n = vertices_.size();
    // An incomplete triangle at the end is left out: with 7 indices, only i = 0 and i = 3 are
    // visited.
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        if (indices_[i] >= n || indices_[i + 1] >= n || indices_[i + 2] >= n)
            continue;
        const MeshVertex& a = vertices_[indices_[i]];
        const MeshVertex& b = vertices_[indices_[i + 1]];
        const MeshVertex& c = vertices_[indices_[i + 2]];
        // Same side of all three edges, either winding.
        const double d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
        const double d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
        const double d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
        // The sign of each d tells on which side of one edge the point lies, and 0 means on its
        // line, so points on an edge count as inside. For the triangle (0, 0), (4, 0), (0, 4), the
        // point (1, 1) gives 4, 8, 4 and is inside; (5, 5) gives 20, -24, 20 and is outside.
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) {
            // A degenerate triangle (all on one line) covers nothing.
            const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
            if (area != 0)
                return true;
        }
    }
    return false;
}

void Mesh::render(Painter& painter) {
    painter.batchMesh(*this);
}

} // namespace rt
