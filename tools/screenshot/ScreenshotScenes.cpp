/*
 * Builds small display trees by name, to be drawn offscreen or shown in a window. build picks one
 * builder by exact name; those written here start from canvas, a square backdrop, and add children
 * in paint order, later ones over earlier ones. The helpers add an object to its parent and hand
 * back the shared pointer, so a builder goes on to set its size, tint, blend mode or turn.
 * Positions, colours and angles are constants here, with no clock or random input. names,
 * goldenName and build spell the scene names separately and have to agree.
 */
#include "screenshot/ScreenshotScenes.h"

#include "runtime/display/BitmapFont.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Image.h"
#include "runtime/display/Mesh.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Texture.h"
#include "screenshot/DynamicListScene.h"
#include "screenshot/SceneAssets.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace screenshot {

namespace {

using Container = rt::DisplayObjectContainer;
constexpr double kPi = std::numbers::pi;
// Atlas region names. The loops below use the literal 7 as this array's length, so adding or
// removing a name means changing them too.
const char* const kGems[] = {"gem_blue", "gem_red", "gem_green", "gem_yellow", "gem_purple", "gem_orange", "gem_cyan"};

// The backdrop is the first child, so it lies under whatever a scene adds and gives the root a
// width that isn't zero, which the window mode in main.cpp divides by.
std::shared_ptr<Container> canvas(std::uint32_t color) {
    auto root = std::make_shared<Container>();
    root->addChild(std::make_shared<rt::Quad>(ScreenshotScenes::kSize, ScreenshotScenes::kSize, color));
    return root;
}

// The pivot is left where it is, so scaling keeps the corner at (x, y) in place; centred is the
// variant for turning.
std::shared_ptr<rt::Image> image(Container& parent, const SceneAssets& assets, const char* region, double x, double y,
                                 double scale = 1) {
    auto i = parent.addChild(std::make_shared<rt::Image>(assets.region(region)));
    i->setScale(scale);
    i->setPosition(x, y);
    return i;
}

// Centred on (x, y), turned about its centre.
std::shared_ptr<rt::Image> centred(Container& parent, const SceneAssets& assets, const char* region, double x, double y,
                                   double scale, double rotation) {
    auto i = parent.addChild(std::make_shared<rt::Image>(assets.region(region)));
    // Without the pivot in the middle, the position would place the image's corner and the
    // rotation would swing the image around it.
    i->alignPivot();
    i->setScale(scale);
    i->setRotation(rotation);
    i->setPosition(x, y);
    return i;
}

// A disc of triangles around its centre vertex; uv maps the disc onto the whole texture.
std::shared_ptr<rt::Mesh> disc(double cx, double cy, double r, int segments) {
    auto m = std::make_shared<rt::Mesh>();
    // Vertex 0 is the centre and 1 to segments are the rim. The count is set first because the
    // setters below address vertices by index.
    m->setNumVertices(segments + 1);
    m->setVertexPosition(0, cx, cy);
    m->setTexCoords(0, 0.5, 0.5);
    for (int i = 0; i < segments; ++i) {
        const double a = 2 * kPi * i / segments;
        m->setVertexPosition(i + 1, cx + r * std::cos(a), cy + r * std::sin(a));
        m->setTexCoords(i + 1, 0.5 + 0.5 * std::cos(a), 0.5 + 0.5 * std::sin(a));
        // The modulo closes the fan: with 6 segments, i = 5 gives the triangle (0, 6, 1) instead
        // of naming a vertex 7 that doesn't exist.
        m->addTriangle(0, static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>((i + 1) % segments + 1));
    }
    return m;
}

std::shared_ptr<Container> atlasScene(const SceneAssets& a) {
    auto root = canvas(0x1E2438);
    // A plain quad with a colour per corner.
    auto bar = root->addChild(std::make_shared<rt::Quad>(240, 18));
    bar->setPosition(8, 6);
    bar->setVertexColor(0, 0xFF4040);
    bar->setVertexColor(1, 0x40FF40);
    bar->setVertexColor(2, 0x4040FF);
    bar->setVertexColor(3, 0xFFFFFF);
    for (int i = 0; i < 7; ++i)
        image(*root, a, kGems[i], 6 + i * 35.5, 32, 0.7);
    // Alpha steps, then tints.
    for (int i = 0; i < 4; ++i)
        image(*root, a, "gem_blue", 6 + i * 35.5, 72, 0.7)->setAlpha(0.25 * (i + 1));
    // The tints carry on the row of alpha steps: its last image starts at 6 + 3 * 35.5 = 112.5,
    // and one more step of 35.5 gives 148, then 183.5 and 219.
    image(*root, a, "gem_yellow", 148, 72, 0.7)->setColor(0xFF8080);
    image(*root, a, "gem_blue", 183.5, 72, 0.7)->setColor(0x80FF80);
    image(*root, a, "gem_orange", 219, 72, 0.7)->setColor(0x8080FF);
    // Turned about their centres.
    for (int i = 0; i < 4; ++i)
        centred(*root, a, "gem_red", 26 + i * 40, 134, 0.8, i * kPi / 8);
    centred(*root, a, "gem_purple", 210, 134, 1.2, kPi);
    // A trimmed region keeps its place in its frame: the spark sits in the top right of each cell.
    for (int i = 0; i < 3; ++i) {
        const double x = 10 + i * 56, y = 166;
        // The factor brings a length of 52 down to 48, so cells set 56 apart leave a gap of 8.
        image(*root, a, "cell_dark", x, y, 48.0 / 52);
        auto s = image(*root, a, "spark", x, y);
        if (i == 1)
            s->setAlpha(0.5);
        if (i == 2) {
            // The third spark turns about its middle, so its position has to name the cell's
            // middle, 24 into a cell drawn 48 wide, instead of the corner.
            s->alignPivot();
            s->setPosition(x + 24, y + 24);
            s->setRotation(kPi / 4);
        }
    }
    root->addChild(ScreenshotScenes::label(a.font(), "ATLAS 0123", 8, 220));
    return root;
}

std::shared_ptr<Container> masksScene(const SceneAssets& a) {
    auto root = canvas(0x202830);
    // A rectangle (a scissor) around a circle (stencil) around gems with an inverted diamond hole.
    auto clip = root->addChild(std::make_shared<Container>());
    // The quad goes to setMask and is not added as a child, so it limits what shows of clip
    // without being painted itself.
    auto clipRect = std::make_shared<rt::Quad>(210, 196);
    clipRect->setPosition(30, 8);
    clip->setMask(clipRect);
    auto board = clip->addChild(std::make_shared<Container>());
    board->setPosition(18, 8);
    // The board is 5 * 44 = 220 wide, so x = 110 is its middle. Counted from the root, the circle
    // spans x 28 to 228 and y 12 to 212, while the rectangle spans 30 to 240 and 8 to 204: it
    // trims the circle at the left and the bottom, so both masks leave a visible edge.
    board->setMask(disc(110, 104, 100, 48));
    // The gems have a container of their own so that the diamond cuts only them and the cells show
    // through the hole. It joins the board after the loop, which puts the gems above all the
    // cells.
    auto gems = std::make_shared<Container>();
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            image(*board, a, (row + col) % 2 ? "cell_dark" : "cell_light", col * 44, row * 44, 44.0 / 52);
            // One step right adds 3 to the index and one step down adds 5, neither a multiple of
            // 7, so touching cells in a row or column hold different gems. Row 1, column 2 gives
            // (5 + 6) % 7 = 4, the purple one. The offset of 3 on each side of 38 fills the 44 of
            // a cell.
            image(*gems, a, kGems[(row * 5 + col * 3) % 7], col * 44 + 3, row * 44 + 3, 38.0 / 48);
        }
    }
    board->addChild(gems);
    auto hole = std::make_shared<rt::Quad>(56, 56);
    hole->alignPivot();
    // The middle of the 220 by 220 grid. Turned by an eighth of a circle, the square reaches 28 *
    // sqrt(2), about 39.6, from here in each direction.
    hole->setPosition(110, 110);
    hole->setRotation(kPi / 4);
    gems->setMask(hole);
    gems->setMaskInverted(true);
    // Drawn after the masks are taken away, so nothing clips it.
    root->addChild(ScreenshotScenes::label(a.font(), "MASKS", 8, 218, 0xFFE080));
    return root;
}

std::shared_ptr<Container> nineSliceScene(const SceneAssets& a) {
    auto root = canvas(0x2E3B4E);
    // The middle patch, from 14 to 34 on both axes. What lies outside it is the border that sizing
    // should not stretch.
    const rt::Rectangle grid{14, 14, 20, 20};
    image(*root, a, "panel", 8, 8);
    // No grid is set on this one, so its corners stretch with the rest; it is the contrast to the
    // sliced panel below it.
    auto stretched = image(*root, a, "panel", 68, 8);
    stretched->setWidth(180);
    auto wide = image(*root, a, "panel", 68, 66);
    wide->setScale9Grid(grid);
    wide->setWidth(180);
    wide->setHeight(72);
    // Added after the wide panel, which covers y 66 to 138, so that the text is drawn on top of
    // it.
    root->addChild(ScreenshotScenes::label(a.font(), "NINE", 110, 88, 0x6B4423));
    auto tall = image(*root, a, "panel", 8, 66);
    tall->setScale9Grid(grid);
    tall->setWidth(50);
    tall->setHeight(150);
    // Smaller than its corners: they shrink together.
    auto small = image(*root, a, "panel", 8, 224);
    small->setScale9Grid(grid);
    small->setWidth(24);
    small->setHeight(24);
    auto tinted = image(*root, a, "panel", 72, 156);
    tinted->setScale9Grid(grid);
    tinted->setWidth(160);
    tinted->setHeight(60);
    tinted->setColor(0x80C0FF);
    tinted->setAlpha(0.8);
    // The pivot is still the corner, so the panel turns about (72, 156). Its right end drops by
    // 160 * sin(0.15), about 24, which puts the lowest corner near y = 239, still on the canvas.
    tinted->setRotation(0.15);
    return root;
}

std::shared_ptr<Container> meshScene(const SceneAssets& a) {
    auto root = canvas(0x1A1F2B);
    // Colours per vertex around a white centre.
    auto hexagon = root->addChild(disc(64, 64, 52, 6));
    // One colour per rim vertex. Entry i goes to vertex i + 1, because vertex 0 is the centre and
    // keeps its default colour.
    const std::uint32_t rainbow[] = {0xFF3030, 0xFFD030, 0x30E050, 0x30D0FF, 0x4050FF, 0xE040E0};
    for (int i = 0; i < 6; ++i)
        hexagon->setVertexColor(i + 1, rainbow[i]);
    // A wave strip showing the panel region stretched along it.
    auto wave = root->addChild(std::make_shared<rt::Mesh>());
    const int steps = 12;
    // 12 steps need 13 columns of two vertices, 26 in all: the even ones along the top edge, the
    // odd ones 40 below.
    wave->setNumVertices(2 * (steps + 1));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double x = 132 + 116 * t, y = 44 + 16 * std::sin(t * 2 * kPi);
        wave->setVertexPosition(2 * i, x, y);
        wave->setVertexPosition(2 * i + 1, x, y + 40);
        wave->setTexCoords(2 * i, t, 0);
        wave->setTexCoords(2 * i + 1, t, 1);
        if (i < steps) {
            // Column i and the next one make a quad, named top left, top right, bottom left,
            // bottom right: (0, 2, 1, 3) for the first. The last column has no neighbour to its
            // right and starts none.
            const auto k = static_cast<std::uint16_t>(2 * i);
            wave->addQuad(k, static_cast<std::uint16_t>(k + 2), static_cast<std::uint16_t>(k + 1),
                          static_cast<std::uint16_t>(k + 3));
        }
    }
    // The coordinates from 0 to 1 span this region, not the whole atlas picture.
    wave->setTexture(a.region("panel"));
    // A gem region mapped onto a disc, fading to its rim.
    auto gemDisc = root->addChild(disc(64, 180, 52, 24));
    gemDisc->setTexture(a.region("gem_blue"));
    // 1 to 24 are the rim vertices, matching the 24 segments above. The centre keeps its full
    // alpha, and the fade comes from blending between the two.
    for (int i = 1; i <= 24; ++i)
        gemDisc->setVertexAlpha(i, 0.4);
    // A grid of the yellow gem, sheared.
    auto warp = root->addChild(std::make_shared<rt::Mesh>());
    const int n = 4;
    // All 25 vertices have to exist before the loop, since each quad names vertices of the next
    // row, which get their positions only later.
    warp->setNumVertices((n + 1) * (n + 1));
    for (int row = 0; row <= n; ++row) {
        for (int col = 0; col <= n; ++col) {
            const double u = static_cast<double>(col) / n, v = static_cast<double>(row) / n;
            const int i = row * (n + 1) + col;
            // The shear grows with the square of v, from 0 in the top row to 24 in the bottom one,
            // and each row bows down by 10 in its middle. The last vertex lands at (254, 210).
            warp->setVertexPosition(i, 140 + 90 * u + 24 * v * v, 120 + 90 * v + 10 * std::sin(u * kPi));
            warp->setTexCoords(i, u, v);
            if (row < n && col < n)
                warp->addQuad(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1),
                              static_cast<std::uint16_t>(i + n + 1), static_cast<std::uint16_t>(i + n + 2));
        }
    }
    warp->setTexture(a.region("gem_yellow"));
    root->addChild(ScreenshotScenes::label(a.font(), "MESH", 148, 222));
    return root;
}

std::shared_ptr<Container> blendScene(const SceneAssets& a) {
    auto root = canvas(0x203050);
    auto light =
        root->addChild(std::make_shared<rt::Quad>(ScreenshotScenes::kSize, ScreenshotScenes::kSize / 2, 0xD0D8E0));
    // The light quad covers the lower half, so each mode is seen over a dark and over a light
    // ground.
    light->setY(ScreenshotScenes::kSize / 2);
    const rt::BlendMode modes[] = {rt::BlendMode::normal, rt::BlendMode::add, rt::BlendMode::multiply,
                                   rt::BlendMode::screen, rt::BlendMode::erase};
    // Runs parallel to modes: entry i names the mode at i, so the two arrays change together.
    const char* const letters[] = {"N", "A", "M", "S", "E"};
    for (int i = 0; i < 5; ++i) {
        for (int half = 0; half < 2; ++half) {
            // The second pass repeats the pair 128 lower, half the canvas, which moves it to the
            // same place on the light half.
            const double x = 4 + i * 50, y = 18 + half * 128;
            image(*root, a, "gem_green", x, y, 0.75);
            // Only the red gem takes the mode. Shifted by (12, 14), it overlaps both the green gem
            // and the bare backdrop, so each cell shows the mode against both.
            image(*root, a, "gem_red", x + 12, y + 14, 0.75)->setBlendMode(modes[i]);
            auto l = root->addChild(ScreenshotScenes::label(a.font(), letters[i], 0, 0, half ? 0x303030 : 0xFFFFFF));
            l->setScale(0.5);
            l->setPosition(x + 14, y + 64);
        }
    }
    return root;
}

} // namespace

// The order is also the order in which main.cpp lists and draws the scenes by default. Each name
// here needs its own branch in build.
const std::vector<std::string>& ScreenshotScenes::names() {
    static const std::vector<std::string> all = {"atlas", "masks", "nineslice", "mesh", "blend", "dynamic_list"};
    return all;
}

std::string ScreenshotScenes::goldenName(std::string_view scene) {
    return scene == "dynamic_list" ? "ui_" + std::string(scene) : std::string(scene);
}

std::shared_ptr<rt::DisplayObjectContainer> ScreenshotScenes::build(std::string_view name, const SceneAssets& assets) {
    if (name == "atlas")
        return atlasScene(assets);
    if (name == "masks")
        return masksScene(assets);
    if (name == "nineslice")
        return nineSliceScene(assets);
    if (name == "mesh")
        return meshScene(assets);
    if (name == "blend")
        return blendScene(assets);
    if (name == "dynamic_list")
        return DynamicListScene::build(assets);
    // Reached by any name without a branch above, including one that was added to names() alone.
    throw std::logic_error("ScreenshotScenes.build: no scene is called \"" + std::string(name) + "\"");
}

std::shared_ptr<rt::DisplayObjectContainer> ScreenshotScenes::label(const rt::BitmapFont& font, std::string_view text,
                                                                    double x, double y, std::uint32_t color) {
    auto line = std::make_shared<Container>();
    double pen = 0;
    for (char c : text) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise become a
        // negative id. Text is looked up byte by byte, so a multi-byte UTF-8 character is not put
        // together. A byte the font lacks is skipped and takes no room.
        const rt::BitmapChar* ch = font.getChar(static_cast<unsigned char>(c));
        if (!ch)
            continue;
        // A character may have no picture, as a space can; it adds no image but still moves the
        // pen.
        if (ch->texture()) {
            auto glyph = line->addChild(std::make_shared<rt::Image>(ch->texture()));
            glyph->setPosition(pen + ch->xOffset(), ch->yOffset());
            glyph->setColor(color);
        }
        // Only the advance moves the pen; the offsets shift a single glyph. After an advance of
        // 10, the next glyph sits at 10 plus its own xOffset.
        pen += ch->xAdvance();
    }
    line->setPosition(x, y);
    return line;
}

} // namespace screenshot
