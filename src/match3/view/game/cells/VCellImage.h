// The textured tile: its texture and turn follow from which of its four side neighbours belong to
// the board, so that the board gets a continuous border with rounded outer corners, rounded inner
// corners in its holes and a two-tone checkerboard. An arrow shows a conveyor's direction.
//
// Each tile art is drawn for one neighbourhood and turned so that its bottom side faces the key
// side: key "1" is bordered at the bottom, "2" at the bottom and right, "2bis" at the top and
// bottom, "3" open only at the top, "4" closed all round, "0" open all round; a hole's
// "cell_corners_1" fills the top-left inner corner, "_2" the two top ones, "_4" all four.
#pragma once

#include "match3/view/game/cells/VCell.h"

#include <array>
#include <memory>
#include <string>

namespace rt {
class Image;
class Texture;
} // namespace rt

namespace match3 {

class VCellImage : public VCell {
public:
    // The side neighbours in the order they are looked at: below, right, above, left.
    static constexpr std::array<std::array<int, 2>, 4> COORDS{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
    // The arrow's turn by conveyor direction: down, left, up, right (teleport has no arrow).
    static const std::array<double, 4> CONVEY_ANGLES;

    using VCell::VCell;

    std::shared_ptr<rt::Image> image;
    std::shared_ptr<rt::Image> arrow;
    // What the last update chose: the texture, its atlas key (empty for the theme's empty
    // texture) and the turn in radians.
    std::shared_ptr<rt::Texture> imageTexture;
    std::string imageKey;
    double imageRotation = 0;

    // The board atlas's texture of that key; an empty one when the pack lacks it.
    virtual std::shared_ptr<rt::Texture> getCellTexture(const std::string& key);
    // The tile image's scale: CELL_SIZE over the width of "cell_0_a".
    virtual double getScale();
    void update() override;
    virtual void updateImage();

protected:
    std::shared_ptr<rt::DisplayObject> addDisplay() override;
    // The theme's transparent texture.
    virtual std::shared_ptr<rt::Texture> emptyTexture();
};

} // namespace match3
