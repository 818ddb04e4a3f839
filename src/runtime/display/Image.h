// A quad showing a texture: swap the texture (the size stays until readjustSize), tint it with the
// vertex colour, choose its smoothing, and stretch it by a nine-slice grid whose corners keep
// their size on screen while the edges and centre stretch.
#pragma once

#include "runtime/display/Quad.h"

#include <optional>

namespace rt {

class Image : public Quad {
public:
    // Sized to the texture's frame; the texture must not be null.
    explicit Image(std::shared_ptr<Texture> texture);

    // The centre rectangle of the grid in the texture's points; none for a plain image.
    const std::optional<Rectangle>& scale9Grid() const { return scale9Grid_; }
    void setScale9Grid(std::optional<Rectangle> grid);

    void render(Painter& painter) override;

protected:
    void setupVertices() override;

private:
    void setupScale9();

    std::optional<Rectangle> scale9Grid_;
    double builtScaleX_ = 1;
    double builtScaleY_ = 1;
};

} // namespace rt
