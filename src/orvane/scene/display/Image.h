// The toolkit's picture: trilinear smoothing unless told otherwise, a centred pivot, fitting
// inside or around a box with its proportions kept, and a texture given with its nine-slice grid.
#pragma once

#include "orvane/scene/textures/ScaleGridTexture.h"
#include "runtime/display/Image.h"

#include <cstdint>
#include <memory>

namespace orvane {

class Image : public rt::Image {
public:
    explicit Image(std::shared_ptr<rt::Texture> texture, bool trilinear = true);

    // Half the measured size (scale included), each halved as an integer.
    void centerPivot();
    // A maxHeight of 0 stands for maxWidth; the image may grow.
    void scaleInBounds(std::uint32_t maxWidth, std::uint32_t maxHeight = 0);
    void scaleOutBounds(std::uint32_t minWidth, std::uint32_t minHeight = 0);

    const std::shared_ptr<ScaleGridTexture>& gridTexture() const { return gridTexture_; }
    // Takes the record's texture and grid; the record must not be null.
    void setGridTexture(std::shared_ptr<ScaleGridTexture> grid);

private:
    void fit(std::uint32_t width, std::uint32_t height, bool cover);

    std::shared_ptr<ScaleGridTexture> gridTexture_;
};

} // namespace orvane
