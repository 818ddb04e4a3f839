/*
 * Draws the chest's pictures, packs them into one atlas and assembles the JSON document that
 * places and animates them. The drawing functions return bitmaps, which build adds to the atlas,
 * while skeleton puts the document together from small helpers for regions, the mesh and timeline
 * keys. The two halves are tied by names and sizes alone: a region's path and dimensions have to
 * agree with the picture drawn for it, and a change to one must be made in the other.
 */
#include "assetgen/TestSkeleton.h"

#include "assetgen/AtlasBuilder.h"
#include "assetgen/Canvas.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;

// A dark rim round a wooden face shaded from top to bottom: the box and its lid.
Canvas plank(int width, int height, double radius, std::uint32_t top, std::uint32_t bottom) {
    Canvas c(width, height);
    c.fill(Shape::roundedRect(0, 0, width, height, radius), 0x5A3414);
    // The face is painted over the dark shape and inset by 3 on each side, which leaves the rim
    // showing. Width and height must be above 6, or roundedRect refuses the inner size.
    c.fillGradient(Shape::roundedRect(3, 3, width - 6, height - 6, radius - 2), top, bottom);
    return c;
}

rt::BitmapData body() {
    Canvas c = plank(64, 44, 5, 0xB8773A, 0x7C4A1E);
    // Two straps, each 8 pixels in from its side (50 + 6 is 8 short of 64), stop 3 pixels from the
    // top and bottom so that the rim stays visible.
    c.fillPixels(8, 3, 6, 38, 0xE8C04A);
    c.fillPixels(50, 3, 6, 38, 0xE8C04A);
    return c.toBitmap();
}

rt::BitmapData lid() {
    Canvas c = plank(68, 16, 6, 0xD08C48, 0x9A5E28);
    // The clasp is centred, as 30 + 4 is half of 68, and runs the full height of the lid.
    c.fillPixels(30, 0, 8, 16, 0xF2D060);
    return c.toBitmap();
}

rt::BitmapData gem() {
    Canvas c(28, 28);
    // Four sides at rotation 0 put the corners right, left, above and below the centre, which
    // makes a diamond. The smaller one painted next leaves a dark edge, and the highlight has to
    // come last to lie on top.
    c.fill(Shape::regular(14, 14, 13, 4, 0), 0x1A5E9A);
    c.fillGradient(Shape::regular(14, 14, 10, 4, 0), 0xB0E4FF, 0x3A8EE0);
    c.fill(Shape::ellipse(11, 9, 3, 2), 0xFFFFFF, 0.7);
    return c.toBitmap();
}

rt::BitmapData shadow() {
    Canvas c(72, 16);
    c.fill(Shape::ellipse(36, 8, 35, 7), 0x000000, 0.35);
    return c.toBitmap();
}

rt::BitmapData ribbon() {
    Canvas c(32, 8);
    // The rectangle fills the whole bitmap, so the mesh can use texture coordinates from 0 to 1
    // without meeting an empty border.
    c.fillGradient(Shape::polygon({{0, 0}, {32, 0}, {32, 8}, {0, 8}}), 0xF05060, 0x901828);
    return c.toBitmap();
}

Json region(const char* path, double x, double y, double width, double height) {
    return Json{{"type", "region"}, {"path", path}, {"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

// A band of four columns across the body's front that the "anim" tint plays on.
Json ribbonMesh() {
    Json vertices = Json::array(), uvs = Json::array(), triangles = Json::array();
    for (int col = 0; col < 4; ++col) {
        // The columns stand at -30, -10, 10 and 30. The middle two hang 3 lower, so the band sags:
        // its upper edge runs through 2, 5, 5 and 2.
        const double x = -30 + col * 20;
        const double sag = (col == 1 || col == 2) ? 3 : 0;
        // Both rows of a column are pushed together, so a vertex has the index col * 2 + row. The
        // triangles below rely on this order.
        for (int row = 0; row < 2; ++row) {
            vertices.push_back(x);
            vertices.push_back(2 + sag + row * 8);
            // Dividing by 3.0 and not 3 avoids integer division, which would give 0 for the first
            // three columns.
            uvs.push_back(col / 3.0);
            uvs.push_back(row);
        }
    }
    for (int col = 0; col < 3; ++col) {
        const int a = col * 2;
        // Splits the cell between two columns into two triangles with the same winding. The first
        // cell gives 0, 2, 1 and 2, 3, 1.
        for (int i : {a, a + 2, a + 1, a + 2, a + 3, a + 1})
            triangles.push_back(i);
    }
    return Json{{"type", "mesh"}, {"path", "ribbon"}, {"vertices", vertices}, {"uvs", uvs}, {"triangles", triangles}};
}

Json angle(double time, double degrees) {
    return Json{{"time", time}, {"angle", degrees}};
}
Json pair(double time, double x, double y) {
    return Json{{"time", time}, {"x", x}, {"y", y}};
}
Json tint(double time, const char* rgba) {
    return Json{{"time", time}, {"color", rgba}};
}

Json skeleton() {
    Json doc;
    doc["version"] = 1;
    // The lid bone's offset of -32, -22 is half the body's 64 by 44, which puts the hinge at the
    // body's upper left corner. Each parent is listed before its children.
    doc["bones"] = Json::array({
        Json{{"name", "root"}},
        Json{{"name", "body"}, {"parent", "root"}, {"y", -24}},
        Json{{"name", "lid"}, {"parent", "body"}, {"x", -32}, {"y", -22}},
        Json{{"name", "gem"}, {"parent", "body"}, {"y", -10}, {"scaleX", 0.3}, {"scaleY", 0.3}},
    });
    // The gem slot names no attachment, so the closed chest shows none; "open", "end" and "idle"
    // set it through their own keys.
    doc["slots"] = Json::array({
        Json{{"name", "shadow"}, {"bone", "root"}, {"attachment", "shadow"}},
        Json{{"name", "body"}, {"bone", "body"}, {"attachment", "body"}},
        Json{{"name", "gem"}, {"bone", "gem"}},
        Json{{"name", "ribbon"}, {"bone", "body"}, {"attachment", "ribbon"}},
        Json{{"name", "lid"}, {"bone", "lid"}, {"attachment", "lid"}},
    });
    // The lid's offset of 34, -8 is half its 68 by 16, so that it turns about its lower left
    // corner and not its middle. Resizing the lid picture means changing these numbers too.
    doc["skins"] = Json{{"default", Json{
                                        {"shadow", Json{{"shadow", region("shadow", 0, 0, 72, 16)}}},
                                        {"body", Json{{"body", region("body", 0, 0, 64, 44)}}},
                                        {"gem", Json{{"gem", region("gem", 0, 0, 28, 28)}}},
                                        {"ribbon", Json{{"ribbon", ribbonMesh()}}},
                                        {"lid", Json{{"lid", region("lid", 34, -8, 68, 16)}}},
                                    }}};
    // Lists the names that the animations' event keys below use.
    doc["events"] = Json::array({"sound_click", "click"});
    Json open{{"name", "open"}, {"duration", 0.5}};
    // The lid swings past its resting angle to -110 and settles at -100. The gem starts to move at
    // 0.1 seconds, the moment its attachment appears.
    open["bones"] = Json{
        {"lid", Json{{"rotate", Json::array({angle(0, 0), angle(0.3, -110), angle(0.5, -100)})}}},
        {"gem", Json{{"translate", Json::array({pair(0.1, 0, 0), pair(0.5, 0, -40)})},
                     {"scale", Json::array({pair(0.1, 1, 1), pair(0.5, 3.3, 3.3)})}}},
    };
    // The gem is explicitly absent at time 0, then attached while fully transparent and faded in
    // by 0.3, so it does not pop into view.
    open["slots"] = Json{
        {"gem",
         Json{{"attachment", Json::array({Json{{"time", 0}, {"name", nullptr}}, Json{{"time", 0.1}, {"name", "gem"}}})},
              {"color", Json::array({tint(0.1, "ffffff00"), tint(0.3, "ffffffff")})}}}};
    open["events"] = Json::array({Json{{"time", 0.1}, {"name", "sound_click"}}});

    Json end{{"name", "end"}, {"duration", 0.4}};
    // Starts from the pose in which "open" ends (lid at -100, gem at -40 and scale 3.3), so
    // playing one after the other shows no jump. The two must be changed together.
    end["bones"] = Json{
        {"lid", Json{{"rotate", Json::array({angle(0, -100), angle(0.4, 0)})}}},
        {"gem", Json{{"translate", Json::array({pair(0, 0, -40), pair(0.4, 0, -60)})},
                     {"scale", Json::array({pair(0, 3.3, 3.3), pair(0.4, 4.5, 4.5)})}}},
    };
    end["slots"] = Json{{"gem", Json{{"attachment", Json::array({Json{{"time", 0}, {"name", "gem"}}})},
                                     {"color", Json::array({tint(0, "ffffffff"), tint(0.4, "ffffff00")})}}}};
    end["events"] = Json::array({Json{{"time", 0.2}, {"name", "click"}}});

    Json idle{{"name", "idle"}, {"duration", 1.0}};
    // Holds the open pose while the gem bobs between -40 and -46. Its first and last positions are
    // equal, so a repeat joins smoothly.
    idle["bones"] = Json{
        {"lid", Json{{"rotate", Json::array({angle(0, -100)})}}},
        {"gem", Json{{"translate", Json::array({pair(0, 0, -40), pair(0.5, 0, -46), pair(1, 0, -40)})},
                     {"scale", Json::array({pair(0, 3.3, 3.3)})}}},
    };
    idle["slots"] = Json{{"gem", Json{{"attachment", Json::array({Json{{"time", 0}, {"name", "gem"}}})}}}};

    Json anim{{"name", "anim"}, {"duration", 0.6}};
    // Last keys equal the first ones, as a loop needs. The squash of 1.06 by 0.94 keeps the body's
    // area nearly constant.
    anim["bones"] = Json{
        {"body", Json{{"scale", Json::array({pair(0, 1, 1), pair(0.3, 1.06, 0.94), pair(0.6, 1, 1)})}}},
        {"lid", Json{{"rotate", Json::array({angle(0, 0), angle(0.3, -15), angle(0.6, 0)})}}},
    };
    anim["slots"] = Json{
        {"ribbon", Json{{"color", Json::array({tint(0, "ffffffff"), tint(0.3, "ffd070ff"), tint(0.6, "ffffffff")})}}}};
    anim["events"] = Json::array({Json{{"time", 0.3}, {"name", "click"}}});

    doc["animations"] = Json::array({open, end, idle, anim});
    return doc;
}

} // namespace

TestSkeleton::Result TestSkeleton::build(const std::string& atlasImagePath) {
    AtlasBuilder atlas(128);
    atlas.add("chest/body", body());
    atlas.add("chest/lid", lid());
    atlas.add("chest/gem", gem());
    atlas.add("chest/shadow", shadow());
    atlas.add("chest/ribbon", ribbon());
    AtlasBuilder::Result built = atlas.build(atlasImagePath);
    // The ordered JSON type writes keys in the order they were inserted, so reordering the code in
    // skeleton changes the text of the file.
    return {skeleton().dump(2) + "\n", std::move(built.image), std::move(built.xml)};
}

} // namespace assetgen
