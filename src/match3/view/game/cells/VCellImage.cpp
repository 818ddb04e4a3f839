/*
 * Chooses a tile's texture and rotation from its four side neighbours and applies them to one
 * image that lives as long as the tile. addDisplay creates the image and the arrow; update then
 * sets the tint and arrow, lets updateImage record its choice in the image fields, and copies that
 * choice to the image. Texture lookups fall back to an empty texture, so a missing key never
 * leaves the image without one.
 */
#include "match3/view/game/cells/VCellImage.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/view/game/grids/VGrid.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Image.h"
#include "runtime/display/Texture.h"

#include <cmath>
#include <numbers>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.view.game.cells.VCellImage"));
    return log;
}

constexpr double PI = std::numbers::pi;

// The side after side i in the cycle below, right, above, left.
constexpr std::size_t following(std::size_t i) {
    return (i + 1) % 4;
}

} // namespace

// Indexed by the conveyor type. The arrow art points right, hence 0 for right; y grows downwards,
// so a quarter turn of PI / 2 points down.
const std::array<double, 4> VCellImage::CONVEY_ANGLES{PI / 2, PI, -PI / 2, 0};

std::shared_ptr<rt::Texture> VCellImage::getCellTexture(const std::string& key) {
    std::shared_ptr<rt::Texture> texture = cassets ? cassets->getGridTexture(key) : nullptr;
    if (!texture) {
        log().warn("getCellTexture: no texture", key);
        texture = rt::Texture::empty(16, 16);
    }
    return texture;
}

std::shared_ptr<rt::Texture> VCellImage::emptyTexture() {
    if (theme && theme->textureEmpty)
        return theme->textureEmpty;
    static const std::shared_ptr<rt::Texture> none = rt::Texture::empty(16, 16);
    return none;
}

double VCellImage::getScale() {
    const double width = image ? image->texture()->frameWidth() : 0;
    return width > 0 ? VGrid::CELL_SIZE / width : 1;
}

std::shared_ptr<rt::DisplayObject> VCellImage::addDisplay() {
    // Only the key is set here. imageTexture stays null, which makes the first updateImage choose
    // a texture even if the key already matches.
    imageKey = "cell_0_a";
    image = std::make_shared<rt::Image>(getCellTexture(imageKey));
    image->alignPivot();
    image->setScale(getScale());
    addChild(image);
    arrow = std::make_shared<rt::Image>(getCellTexture("cell_convey_arrow"));
    arrow->alignPivot();
    arrow->setVisible(false);
    addChild(arrow);
    return image;
}

void VCellImage::update() {
    if (!image)
        return;
    if (cell && cell->isEnabled) {
        if (CMain::IS_EDITOR)
            image->setColor(cell->isGenerator ? 0x00FF00 : cell->isTrigger ? 0xFF0000 : 0xFFFFFF);
        const unsigned convey = cell->conveyType();
        // Relies on left, up and right being consecutive values. Down lies outside the range, so
        // the ordinary downward flow gets no arrow, and the test also keeps the array index in
        // bounds.
        const bool shown = convey >= Cell::CONVEY_LEFT && convey <= Cell::CONVEY_RIGHT;
        arrow->setVisible(shown);
        if (shown)
            arrow->setRotation(CONVEY_ANGLES[convey]);
    } else {
        arrow->setVisible(false);
    }
    updateImage();
    // The image keeps its size: every texture is drawn at the size of the first.
    if (imageTexture && imageTexture != image->texture())
        image->setTexture(imageTexture);
    image->setRotation(imageRotation);
}

// Picks a key side, turns the art towards it, then names the art. For an enabled cell at the
// board's top-right corner, below and left are present: right and above are missing, so the key is
// right (1), the turn is 0 - PI / 2 and the name is "cell_2" with "_a" or "_b". The art's bottom
// and right borders then lie at the right and the top.
void VCellImage::updateImage() {
    if (!cell || !grid) {
        if (imageKey != "cell_0_a" || !imageTexture) {
            imageKey = "cell_0_a";
            imageTexture = getCellTexture(imageKey);
        }
        return;
    }
    std::array<bool, 4> present{};
    int n = 0;
    for (std::size_t i = 0; i < COORDS.size(); ++i) {
        // The cast comes before the offset, so the neighbour left of column 0 is asked for as -1.
        // A null answer counts as absent, like a disabled cell.
        const Cell* side =
            grid->getCell(static_cast<int>(cell->gridX) + COORDS[i][0], static_cast<int>(cell->gridY) + COORDS[i][1]);
        present[i] = side && side->isEnabled;
        n += present[i] ? 1 : 0;
    }
    // With two neighbours, below and above being alike means that the two present sides face each
    // other.
    const bool corridor = n == 2 && present[0] == present[2];
    int key = -1;
    if (n == 3 || (n == 2 && corridor)) {
        for (std::size_t i = 0; i < 4 && key < 0; ++i)
            if (!present[i])
                key = static_cast<int>(i);
    } else if (n == 2) {
        // Takes the first of the two adjacent missing sides in cycle order, so the second border
        // always falls on the same side of the art.
        for (std::size_t i = 0; i < 4 && key < 0; ++i)
            if (!present[i] && !present[following(i)])
                key = static_cast<int>(i);
    } else if (n == 1) {
        // The art is open at the top, so the key is the side opposite the only neighbour: with
        // only above (2) present, the key is below (0) and the turn is 0.
        for (std::size_t i = 0; i < 4 && key < 0; ++i)
            if (present[i])
                key = static_cast<int>((i + 2) % 4);
    }
    // Measured from the art's bottom side, which lies at PI / 2: key below gives 0, right gives
    // -PI / 2. With no or four neighbours there is no key and no turn.
    imageRotation =
        key < 0
            ? 0
            : std::atan2(COORDS[static_cast<std::size_t>(key)][1], COORDS[static_cast<std::size_t>(key)][0]) - PI / 2;

    std::string name;
    if (cell->isEnabled) {
        const std::string missing = corridor ? "2bis" : std::to_string(4 - n);
        name = "cell_" + missing + ((cell->gridX + cell->gridY) % 2 == 0 ? "_a" : "_b");
    } else if (n == 4) {
        name = "cell_corners_4";
    } else if (n == 3) {
        name = "cell_corners_2";
    } else if (n == 2 && !corridor) {
        name = "cell_corners_1";
    }
    // Skips only the texture lookup. The rotation above is already stored, since the same art may
    // need a new turn.
    if (name == imageKey && imageTexture)
        return;
    imageKey = name;
    // The name is empty for a hole with no neighbour, one neighbour or two facing ones, as it has
    // no inner corner to round.
    imageTexture = name.empty() ? emptyTexture() : getCellTexture(name);
}

} // namespace match3
