// Walks a display tree for one frame: nests transforms, alpha and blend modes, joins consecutive
// meshes of one texture and state into one batch, and turns masks into scissors or stencil masks.
// Its buffers live from frame to frame, so a frame allocates nothing once they have grown.
#pragma once

#include "runtime/display/BlendMode.h"
#include "runtime/display/DistanceFieldRenderer.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/MeshVertex.h"
#include "runtime/display/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace rt {

class DisplayObject;
class Mesh;
class Texture;

class Painter {
public:
    explicit Painter(Renderer& renderer) : renderer_(&renderer) {}

    Renderer& renderer() { return *renderer_; }

    // One pass over a target. rootSpace is the object whose coordinates are the projection space
    // (null: the space above the root, the stage's coordinates for the screen).
    void begin(const RenderTarget& target, const DisplayObject* rootSpace);
    // Draws what is pending; the pass stays open (a bitmap is read back after this).
    void flush();
    void end();
    // Closes a pass that an exception interrupted (masks taken away, frame ended), so that the
    // next pass can begin.
    void abandon();

    // Draws an object with its transform, alpha, blend mode and mask; skips it when it shows
    // nothing or is some object's mask.
    void renderObject(DisplayObject& object);
    // The same whatever the object's visibility: for drawing one object into a bitmap.
    void renderRoot(DisplayObject& object);

    // Appends a mesh's triangles at the current transform and alpha. A mesh whose texture is
    // disposed, or whose indices point past its vertices, is left out.
    void batchMesh(const Mesh& mesh);
    // The same for vertices of a custom object (such as a text field's glyph quads). With field
    // inputs the triangles are distance-field glyphs (on a renderer that draws them); they join
    // the pending batch only when the inputs are the same, so labels of one font and style share
    // a draw call.
    void batchTriangles(const MeshVertex* vertices, std::size_t numVertices, const std::uint16_t* indices,
                        std::size_t numIndices, const Texture* texture, TextureSmoothing smoothing,
                        const DistanceFieldRenderer::Params* field = nullptr);

    const Matrix& modelview() const { return states_[depth_].modelview; }
    double alpha() const { return states_[depth_].alpha; }
    BlendMode blendMode() const { return states_[depth_].blendMode; }
    // Draw calls of the current or last pass.
    std::size_t drawCount() const { return drawCount_; }

private:
    struct State {
        Matrix modelview;
        double alpha = 1;
        BlendMode blendMode = BlendMode::normal;
        bool filtered = false;
        ColorMatrix colorMatrix;
    };
    struct BatchKey {
        TextureHandle texture = 0;
        TextureSmoothing smoothing = TextureSmoothing::bilinear;
        bool repeat = false;
        bool premultipliedAlpha = true;
        BlendMode blendMode = BlendMode::normal;
        bool filtered = false;
        ColorMatrix colorMatrix;
        bool operator==(const BatchKey&) const = default;
    };
    struct MaskEntry {
        const DisplayObject* mask;
        Matrix matrix;
        bool inverted;
        bool scissor;
    };

    void pushState(const DisplayObject& object);
    void pushState(const Matrix& modelview, double alpha, BlendMode blendMode);
    void popState() { --depth_; }
    void pushMask(const DisplayObject& maskee);
    void popMask();
    void drawMaskShape(const DisplayObject& mask, const Matrix& matrix);
    void draw(DisplayObject& object, bool checkVisibility);
    // Flushes and switches the renderer when the distance-field inputs change.
    void useField(const DistanceFieldRenderer::Params* field);

    Renderer* renderer_;
    const DisplayObject* rootSpace_ = nullptr;
    std::vector<State> states_{State{}};
    std::size_t depth_ = 0;
    std::vector<MaskEntry> masks_;
    std::vector<Rectangle> scissors_;
    std::vector<DrawVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    BatchKey key_;
    std::optional<DistanceFieldRenderer::Params> field_;
    std::size_t drawCount_ = 0;
    bool open_ = false;
};

} // namespace rt
