// A texture with the centre rectangle of its nine-slice grid, as themes hand it to widgets.
#pragma once

#include "runtime/display/Rectangle.h"

#include <memory>
#include <optional>

namespace rt {
class Texture;
}

namespace orvane {

class ScaleGridTexture {
public:
    explicit ScaleGridTexture(std::shared_ptr<rt::Texture> texture = nullptr,
                              std::optional<rt::Rectangle> scale9Grid = std::nullopt)
        : texture(std::move(texture)), scale9Grid(scale9Grid) {}

    std::shared_ptr<rt::Texture> texture;
    // In the texture's own units.
    std::optional<rt::Rectangle> scale9Grid;
};

} // namespace orvane
