#include "assetgen/GamePack.h"

#include "assetgen/AtlasBuilder.h"
#include "assetgen/Canvas.h"
#include "assetgen/FontBaker.h"
#include "runtime/display/BitmapCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;
constexpr double kPi = std::numbers::pi;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// A stable colour for a name: its hash picks the hue; saturation and lightness stay mid so that
// every colour reads on light and dark.
std::uint32_t colorOf(const std::string& name, double lightness = 0.55) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    const double hue = (hash % 360) / 60.0;
    const double s = 0.65, l = lightness;
    const double chroma = (1 - std::abs(2 * l - 1)) * s;
    const double x = chroma * (1 - std::abs(std::fmod(hue, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0:
        r = chroma, g = x;
        break;
    case 1:
        r = x, g = chroma;
        break;
    case 2:
        g = chroma, b = x;
        break;
    case 3:
        g = x, b = chroma;
        break;
    case 4:
        r = x, b = chroma;
        break;
    default:
        r = chroma, b = x;
        break;
    }
    const double m = l - chroma / 2;
    const auto channel = [m](double v) { return static_cast<std::uint32_t>(std::lround((v + m) * 255)); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

std::uint32_t darker(std::uint32_t rgb, double factor = 0.55) {
    const auto scale = [factor](std::uint32_t c) { return static_cast<std::uint32_t>(std::lround(c * factor)); };
    return scale(rgb >> 16 & 0xFF) << 16 | scale(rgb >> 8 & 0xFF) << 8 | scale(rgb & 0xFF);
}

// The n-th of a few outlines, so that neighbouring names also differ in shape.
Shape outline(std::size_t n, double cx, double cy, double r) {
    switch (n % 6) {
    case 0:
        return Shape::circle(cx, cy, r);
    case 1:
        return Shape::regular(cx, cy, r, 4, -kPi / 2);
    case 2:
        return Shape::star(cx, cy, r, r * 0.45, 5, -kPi / 2);
    case 3:
        return Shape::regular(cx, cy, r, 6, 0);
    case 4:
        return Shape::regular(cx, cy, r, 3, -kPi / 2);
    default:
        return Shape::roundedRect(cx - r, cy - r * 0.8, 2 * r, 1.6 * r, r * 0.3);
    }
}

// A token: a dark rim, a lit body and a gloss spot.
rt::BitmapData token(const std::string& name, std::size_t shape, int size) {
    const double r = size / 2.0;
    const std::uint32_t base = colorOf(name);
    Canvas c(size, size);
    c.fill(outline(shape, r, r, r - 1), darker(base));
    c.fillGradient(outline(shape, r, r, (r - 1) * 0.82), colorOf(name, 0.75), base);
    c.fill(Shape::ellipse(r * 0.72, r * 0.6, r * 0.22, r * 0.13), 0xFFFFFF, 0.6);
    return c.toBitmap();
}

Json region(const std::string& path, double x, double y, double width, double height) {
    return Json{{"type", "region"}, {"path", path}, {"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

Json key(double time, const char* field, double value) {
    return Json{{"time", time}, {field, value}};
}

Json scaleKey(double time, double x, double y) {
    return Json{{"time", time}, {"x", x}, {"y", y}};
}

// One part of a simple skeleton: its picture's size and where the picture's centre sits above
// the origin.
struct Part {
    std::string name;
    double width, height, x, y;
};

// A skeleton of one bone per part under the root, with an "idle" that breathes and an "anim" that
// hops and turns, and any more named animations (name, seconds) that pulse the first part.
std::string partSkeleton(const std::vector<Part>& parts, const std::vector<std::pair<std::string, double>>& more = {}) {
    Json doc;
    doc["version"] = 1;
    Json bones = Json::array({Json{{"name", "root"}}});
    Json slots = Json::array();
    Json skin = Json::object();
    for (const Part& part : parts) {
        bones.push_back(Json{{"name", part.name}, {"parent", "root"}, {"x", part.x}, {"y", part.y}});
        slots.push_back(Json{{"name", part.name}, {"bone", part.name}, {"attachment", part.name}});
        skin[part.name] = Json{{part.name, region(part.name, 0, 0, part.width, part.height)}};
    }
    doc["bones"] = bones;
    doc["slots"] = slots;
    doc["skins"] = Json{{"default", skin}};
    const std::string& first = parts.front().name;
    Json idle{{"name", "idle"}, {"duration", 1.2}};
    idle["bones"] = Json{
        {first, Json{{"scale", Json::array({scaleKey(0, 1, 1), scaleKey(0.6, 1.03, 0.97), scaleKey(1.2, 1, 1)})}}}};
    Json anim{{"name", "anim"}, {"duration", 0.6}};
    anim["bones"] =
        Json{{"root", Json{{"translate", Json::array({Json{{"time", 0}, {"x", 0}, {"y", 0}},
                                                      Json{{"time", 0.3}, {"x", 0}, {"y", -12}},
                                                      Json{{"time", 0.6}, {"x", 0}, {"y", 0}}})},
                           {"rotate", Json::array({key(0, "angle", 0), key(0.3, "angle", 8), key(0.6, "angle", 0)})}}}};
    Json animations = Json::array({idle, anim});
    for (const auto& [name, seconds] : more) {
        Json extra{{"name", name}, {"duration", seconds}};
        extra["bones"] = Json{{first, Json{{"scale", Json::array({scaleKey(0, 1, 1), scaleKey(seconds / 2, 0.9, 0.9),
                                                                  scaleKey(seconds, 1, 1)})}}}};
        animations.push_back(extra);
    }
    doc["animations"] = animations;
    return doc.dump(2) + "\n";
}

// A character: a body in the character's colour, its corners rounder or squarer by its place in
// the list, and a face.
rt::BitmapData characterBody(const std::string& id, std::size_t index) {
    const std::uint32_t base = colorOf(id);
    const double round = 8 + static_cast<double>(index % 3) * 8;
    Canvas body(60, 80);
    body.fill(Shape::roundedRect(0, 0, 60, 80, round), darker(base));
    body.fillGradient(Shape::roundedRect(4, 4, 52, 72, round - 2), colorOf(id, 0.72), base);
    return body.toBitmap();
}

rt::BitmapData characterHead() {
    Canvas head(48, 48);
    head.fill(Shape::circle(24, 24, 23), 0x6B4A2E);
    head.fillGradient(Shape::circle(24, 24, 20), 0xF6D7B8, 0xE0B08A);
    head.fill(Shape::circle(17, 22, 3), 0x2A1A10);
    head.fill(Shape::circle(31, 22, 3), 0x2A1A10);
    head.fill(Shape::ellipse(24, 33, 6, 2.5), 0x9A3A2A);
    return head.toBitmap();
}

void addCharacter(AtlasBuilder& atlas, const std::string& id, std::size_t index) {
    atlas.add(id + "/body", characterBody(id, index));
    atlas.add(id + "/head", characterHead());
}

std::string characterSkeleton() {
    return partSkeleton({{"body", 60, 80, 0, -40}, {"head", 48, 48, 0, -100}});
}

// A skeletal export: the pictures on a texture of their own with its description, and the
// skeleton, under one name.
void addExport(GamePack::Files& files, const std::string& path,
               const std::vector<std::pair<Part, rt::BitmapData>>& parts) {
    AtlasBuilder atlas(256);
    std::vector<Part> skeleton;
    for (const auto& [part, picture] : parts) {
        atlas.add(part.name, picture);
        skeleton.push_back(part);
    }
    const std::size_t slash = path.rfind('/');
    const AtlasBuilder::Result built = atlas.build(path.substr(slash + 1) + ".png");
    files[path + ".png"] = rt::BitmapCodec::encodePng(built.image);
    files[path + ".atlas"] = bytesOf(built.xml);
    files[path + ".json"] = bytesOf(partSkeleton(skeleton));
}

void addAtlas(GamePack::Files& files, const std::string& path, const AtlasBuilder& atlas) {
    const std::size_t slash = path.rfind('/');
    const AtlasBuilder::Result built = atlas.build(path.substr(slash + 1) + ".png");
    files[path + ".png"] = rt::BitmapCodec::encodePng(built.image);
    files[path + ".xml"] = bytesOf(built.xml);
}

// A vertical gradient with soft shapes scattered by a fixed rule.
rt::BitmapData backdrop(int width, int height, std::uint32_t top, std::uint32_t bottom, std::uint32_t spots, int count,
                        unsigned seed) {
    Canvas c(width, height);
    c.fillGradient(Shape::polygon({{0, 0}, {double(width), 0}, {double(width), double(height)}, {0, double(height)}}),
                   top, bottom);
    unsigned state = seed;
    const auto next = [&state](int range) {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < count; ++i) {
        const double x = next(width), y = next(height), r = 10 + next(std::max(12, width / 10));
        c.fill(Shape::ellipse(x, y, r * 1.6, r), spots, 0.35);
    }
    return c.toBitmap();
}

rt::BitmapData building(const std::string& name, bool broken) {
    const std::uint32_t wall = colorOf(name, 0.7);
    Canvas c(120, 120);
    c.fill(Shape::roundedRect(14, 46, 92, 70, 4), darker(wall));
    c.fillGradient(Shape::roundedRect(18, 50, 84, 62, 3), wall, darker(wall, 0.8));
    c.fill(Shape::polygon({{6, 50}, {60, 8}, {114, 50}}), broken ? 0x6A5A50 : 0xB0402A);
    c.fillPixels(50, 80, 20, 32, 0x5A3414);
    if (broken) {
        c.fill(Shape::polygon({{70, 60}, {96, 66}, {84, 90}}), 0x3A2A20, 0.8);
    } else {
        c.fillPixels(28, 62, 14, 14, 0xFFF2A8);
        c.fillPixels(78, 62, 14, 14, 0xFFF2A8);
    }
    return c.toBitmap();
}

rt::BitmapData tree() {
    Canvas c(80, 120);
    c.fillPixels(34, 70, 12, 48, 0x6A4424);
    c.fill(Shape::circle(40, 46, 34), 0x1E6A2A);
    c.fill(Shape::circle(40, 42, 28), 0x3A9A44);
    c.fill(Shape::circle(30, 34, 8), 0x6ACA6A, 0.6);
    return c.toBitmap();
}

rt::BitmapData lamp() {
    Canvas c(32, 100);
    c.fillPixels(14, 20, 4, 78, 0x2A2A34);
    c.fill(Shape::roundedRect(6, 4, 20, 20, 4), 0x2A2A34);
    c.fill(Shape::roundedRect(9, 7, 14, 14, 3), 0xFFE27A);
    return c.toBitmap();
}

rt::BitmapData stall() {
    Canvas c(100, 90);
    c.fill(Shape::roundedRect(10, 44, 80, 42, 3), 0x8A5A30);
    c.fillPixels(14, 30, 6, 20, 0x6A4424);
    c.fillPixels(80, 30, 6, 20, 0x6A4424);
    for (int i = 0; i < 5; ++i)
        c.fill(Shape::polygon({{4.0 + 18.4 * i, 8}, {22.4 + 18.4 * i, 8}, {22.4 + 18.4 * i, 34}, {4.0 + 18.4 * i, 30}}),
               i % 2 ? 0xFFFFFF : 0xD83A3A);
    c.fill(Shape::circle(32, 52, 7), 0xE8A020);
    c.fill(Shape::circle(50, 54, 7), 0x7AC03A);
    c.fill(Shape::circle(68, 52, 7), 0xD83A3A);
    return c.toBitmap();
}

rt::BitmapData well() {
    Canvas c(70, 90);
    c.fillPixels(12, 24, 5, 40, 0x6A4424);
    c.fillPixels(53, 24, 5, 40, 0x6A4424);
    c.fill(Shape::polygon({{4, 28}, {35, 6}, {66, 28}}), 0x9A3A2A);
    c.fill(Shape::ellipse(35, 72, 30, 14), 0x7A7A86);
    c.fillGradient(Shape::ellipse(35, 68, 24, 8), 0x3A5A8A, 0x1A2A4A);
    return c.toBitmap();
}

rt::BitmapData path() {
    Canvas c(200, 60);
    c.fill(Shape::ellipse(100, 30, 98, 28), 0xC8B08A);
    for (int i = 0; i < 6; ++i)
        c.fill(Shape::ellipse(22 + 31 * i, 26 + (i % 2) * 8, 12, 7), 0xA8906A, 0.8);
    return c.toBitmap();
}

rt::BitmapData pier() {
    Canvas c(220, 70);
    for (int i = 0; i < 10; ++i)
        c.fillPixels(4 + 21 * i, 10, 19, 40, i % 2 ? 0x8A6A44 : 0x9A7A50);
    for (int i = 0; i < 4; ++i)
        c.fillPixels(12 + 62 * i, 46, 8, 22, 0x5A3A20);
    return c.toBitmap();
}

rt::BitmapData boat(bool painted) {
    Canvas c(160, 90);
    c.fillPixels(76, 4, 5, 56, 0x5A3A20);
    c.fill(Shape::polygon({{82, 8}, {136, 52}, {82, 52}}), painted ? 0xFFE27A : 0xE8E0D0);
    c.fill(Shape::polygon({{6, 56}, {154, 56}, {132, 86}, {26, 86}}), painted ? 0x2A6AD0 : 0x7A5A3A);
    c.fillPixels(18, 58, 124, 6, painted ? 0xFFFFFF : 0x5A4028);
    return c.toBitmap();
}

rt::BitmapData crate() {
    Canvas c(48, 44);
    c.fill(Shape::roundedRect(2, 2, 44, 40, 3), 0x8A6034);
    c.fill(Shape::roundedRect(6, 6, 36, 32, 2), 0xB08048);
    c.fill(Shape::polygon({{6, 10}, {10, 6}, {42, 34}, {38, 38}}), 0x8A6034);
    return c.toBitmap();
}

rt::BitmapData lighthouseTower() {
    Canvas c(60, 200);
    c.fill(Shape::polygon({{14, 0}, {46, 0}, {58, 200}, {2, 200}}), 0xF4F0E8);
    for (int i = 0; i < 3; ++i)
        c.fill(Shape::polygon({{13.0 - 2 * i, 30.0 + 60 * i},
                               {47.0 + 2 * i, 30.0 + 60 * i},
                               {49.0 + 2 * i, 60.0 + 60 * i},
                               {11.0 - 2 * i, 60.0 + 60 * i}}),
               0xD83A3A);
    return c.toBitmap();
}

rt::BitmapData lighthouseLight() {
    Canvas c(50, 44);
    c.fill(Shape::roundedRect(4, 10, 42, 30, 4), 0x2A2A34);
    c.fill(Shape::roundedRect(9, 14, 32, 22, 3), 0xFFE27A);
    c.fill(Shape::polygon({{0, 12}, {25, 0}, {50, 12}}), 0x2A2A34);
    return c.toBitmap();
}

rt::BitmapData fountainBasin() {
    Canvas c(120, 50);
    c.fill(Shape::ellipse(60, 25, 58, 22), 0x7A7A86);
    c.fillGradient(Shape::ellipse(60, 22, 50, 15), 0x9AD8FF, 0x3A8AD0);
    return c.toBitmap();
}

rt::BitmapData fountainJet() {
    Canvas c(30, 60);
    c.fill(Shape::ellipse(15, 30, 12, 28), 0xBFE8FF, 0.85);
    c.fill(Shape::ellipse(15, 22, 5, 14), 0xFFFFFF, 0.7);
    return c.toBitmap();
}

rt::BitmapData plainPanel(std::uint32_t rim, std::uint32_t top, std::uint32_t bottom) {
    Canvas c(64, 64);
    c.fill(Shape::roundedRect(0, 0, 64, 64, 14), rim);
    c.fillGradient(Shape::roundedRect(5, 5, 54, 54, 10), top, bottom);
    return c.toBitmap();
}

// The editor's stand-in for a track picture that failed to load: a magenta and black checker.
rt::BitmapData missingPicture() {
    Canvas c(64, 64);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            c.fillPixels(x * 16, y * 16, 16, 16, (x + y) % 2 ? 0x000000 : 0xFF00FF);
    return c.toBitmap();
}

// A right-pointing arrow 184 x 40 whose middle (51, 0, 82, 40) stretches: a shaft between a
// rounded tail and the head, so it lengthens without deforming either end.
rt::BitmapData editorArrow() {
    Canvas c(184, 40);
    c.fill(Shape::roundedRect(0, 12, 60, 16, 8), 0xE04848);
    c.fillPixels(40, 12, 104, 16, 0xE04848);
    c.fill(Shape::polygon({{133, 0}, {184, 20}, {133, 40}}), 0xE04848);
    return c.toBitmap();
}

rt::BitmapData heart(int size) {
    Canvas c(size, size);
    const double s = size / 48.0;
    c.fill(Shape::circle(16 * s, 18 * s, 11 * s), 0x9A1020);
    c.fill(Shape::circle(32 * s, 18 * s, 11 * s), 0x9A1020);
    c.fill(Shape::polygon({{5.5 * s, 22 * s}, {42.5 * s, 22 * s}, {24 * s, 43 * s}}), 0x9A1020);
    c.fill(Shape::circle(16 * s, 18 * s, 8.5 * s), 0xE8384A);
    c.fill(Shape::circle(32 * s, 18 * s, 8.5 * s), 0xE8384A);
    c.fill(Shape::polygon({{8.5 * s, 21 * s}, {39.5 * s, 21 * s}, {24 * s, 39 * s}}), 0xE8384A);
    c.fill(Shape::ellipse(14 * s, 15 * s, 3.5 * s, 2.2 * s), 0xFFFFFF, 0.6);
    return c.toBitmap();
}

rt::BitmapData coin(int size) {
    Canvas c(size, size);
    const double r = size / 2.0;
    c.fill(Shape::circle(r, r, r - 1), 0x8A6000);
    c.fillGradient(Shape::circle(r, r, r * 0.82), 0xFFE680, 0xE0A818);
    c.fill(Shape::star(r, r, r * 0.45, r * 0.2, 5, -kPi / 2), 0xFFF6C0);
    return c.toBitmap();
}

// A booster button's face: a rounded square with a rim, a lit top and a soft shine.
rt::BitmapData boosterButton(std::uint32_t rim, std::uint32_t top, std::uint32_t bottom, bool grain) {
    constexpr int size = 180;
    Canvas c(size, size);
    c.fill(Shape::roundedRect(0, 0, size, size, 34), rim);
    c.fillGradient(Shape::roundedRect(8, 8, size - 16, size - 16, 28), top, bottom);
    if (grain)
        for (int y = 30; y < size - 20; y += 26)
            c.fill(Shape::roundedRect(18, y, size - 36, 3, 1.5), darker(bottom, 0.8), 0.5);
    c.fill(Shape::ellipse(size * 0.36, size * 0.2, size * 0.2, size * 0.06), 0xFFFFFF, 0.35);
    return c.toBitmap();
}

// The round badge of a booster button's count.
rt::BitmapData badge(std::uint32_t color) {
    constexpr int size = 64;
    Canvas c(size, size);
    c.fill(Shape::circle(32, 32, 31), 0xFFFFFF);
    c.fillGradient(Shape::circle(32, 32, 27), color, darker(color, 0.75));
    c.fill(Shape::ellipse(26, 18, 12, 5), 0xFFFFFF, 0.3);
    return c.toBitmap();
}

rt::BitmapData plusSign() {
    Canvas c(36, 36);
    c.fill(Shape::roundedRect(14, 2, 8, 32, 3), 0xFFFFFF);
    c.fill(Shape::roundedRect(2, 14, 32, 8, 3), 0xFFFFFF);
    return c.toBitmap();
}

rt::BitmapData checkMark() {
    Canvas c(36, 36);
    c.fill(Shape::polygon({{2, 19}, {8, 13}, {14, 20}, {29, 4}, {35, 10}, {14, 32}}), 0xFFFFFF);
    return c.toBitmap();
}

// The board's floor, drawn for 128-pixel cells. A tile at rotation 0 has its border on the sides
// of `bordered` (bottom, right, top, left) and rounds the outer corner between two bordered sides.
constexpr int CELL = 128;
constexpr double CELL_BORDER = 9;
constexpr double CELL_ROUND = 26;
constexpr std::uint32_t CELL_RIM = 0x6B4A2B;

// Corners in the order bottom-right, top-right, top-left, bottom-left, each with its radius.
Shape roundedBox(double x0, double y0, double x1, double y1, const std::array<double, 4>& radius) {
    std::vector<rt::Point> points;
    const auto corner = [&points](double cx, double cy, double r, double from, double x, double y) {
        if (r <= 0) {
            points.push_back({x, y});
            return;
        }
        for (int i = 0; i <= 8; ++i) {
            const double a = from + i * (std::numbers::pi / 2) / 8;
            points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
    };
    // Clockwise on screen: bottom-right, bottom-left, top-left, top-right.
    corner(x1 - radius[0], y1 - radius[0], radius[0], 0, x1, y1);
    corner(x0 + radius[3], y1 - radius[3], radius[3], std::numbers::pi / 2, x0, y1);
    corner(x0 + radius[2], y0 + radius[2], radius[2], std::numbers::pi, x0, y0);
    corner(x1 - radius[1], y0 + radius[1], radius[1], 3 * std::numbers::pi / 2, x1, y0);
    return Shape::polygon(std::move(points));
}

rt::BitmapData cellTile(std::array<bool, 4> bordered, bool odd) {
    Canvas c(CELL, CELL);
    const double t = CELL_BORDER;
    const auto rounded = [&bordered](std::size_t a, std::size_t b, double r) {
        return bordered[a] && bordered[b] ? r : 0.0;
    };
    const std::array<double, 4> outer{rounded(0, 1, CELL_ROUND), rounded(2, 1, CELL_ROUND), rounded(2, 3, CELL_ROUND),
                                      rounded(0, 3, CELL_ROUND)};
    std::array<double, 4> inner{};
    for (std::size_t i = 0; i < 4; ++i)
        inner[i] = outer[i] > 0 ? outer[i] - t : 0;
    c.fill(roundedBox(0, 0, CELL, CELL, outer), CELL_RIM);
    const std::uint32_t top = odd ? 0xE2CB9F : 0xF4E4C1;
    const std::uint32_t bottom = odd ? 0xD6BC8C : 0xEAD6AE;
    c.fillGradient(roundedBox(bordered[3] ? t : 0, bordered[2] ? t : 0, CELL - (bordered[1] ? t : 0),
                              CELL - (bordered[0] ? t : 0), inner),
                   top, bottom);
    return c.toBitmap();
}

// A hole's rounded inner corners: top-left, top-right, bottom-right, bottom-left, as asked.
rt::BitmapData cellCorners(std::array<bool, 4> corners) {
    Canvas c(CELL, CELL);
    const double r = CELL_ROUND;
    const std::array<std::array<double, 2>, 4> at{{{0, 0}, {CELL, 0}, {CELL, CELL}, {0, CELL}}};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!corners[i])
            continue;
        const double x = at[i][0], y = at[i][1];
        const double sx = x == 0 ? 1 : -1, sy = y == 0 ? 1 : -1;
        // The corner point, then the arc about the point r inside it that bulges toward it.
        std::vector<rt::Point> points{{x, y}};
        for (int k = 0; k <= 8; ++k) {
            const double a = -std::numbers::pi / 2 - k * (std::numbers::pi / 2) / 8;
            points.push_back({x + sx * (r + r * std::cos(a)), y + sy * (r + r * std::sin(a))});
        }
        c.fill(Shape::polygon(std::move(points)), CELL_RIM);
    }
    return c.toBitmap();
}

rt::BitmapData conveyArrow() {
    Canvas c(64, 44);
    c.fill(Shape::polygon({{4, 14}, {34, 14}, {34, 2}, {62, 22}, {34, 42}, {34, 30}, {4, 30}}), 0x3A6ED0, 0.85);
    c.fill(Shape::polygon({{9, 18}, {38, 18}, {38, 10}, {55, 22}, {38, 34}, {38, 26}, {9, 26}}), 0xFFFFFF, 0.9);
    return c.toBitmap();
}

} // namespace

// A board element's picture: a rounded box in a colour, lighter at the top, with a darker rim.
rt::BitmapData elementPicture(int width, int height, std::uint32_t color, double round) {
    Canvas c(width, height);
    const std::array<double, 4> r{round, round, round, round};
    c.fill(roundedBox(0, 0, width, height, r), darker(color, 0.6));
    const double t = std::min(width, height) * 0.08;
    const std::array<double, 4> inner{std::max(0.0, round - t), std::max(0.0, round - t), std::max(0.0, round - t),
                                      std::max(0.0, round - t)};
    c.fillGradient(roundedBox(t, t, width - t, height - t, inner), color, darker(color, 0.85));
    return c.toBitmap();
}

// An ice pop of w × h cells: the bar's colour over most of the rectangle and a stick below.
rt::BitmapData icePop(int cellsWide, int cellsHigh, std::uint32_t color) {
    const int width = cellsWide * CELL, height = cellsHigh * CELL;
    Canvas c(width, height);
    const double m = CELL * 0.12;
    const std::array<double, 4> round{CELL * 0.3, CELL * 0.3, CELL * 0.3, CELL * 0.3};
    c.fill(roundedBox(width / 2.0 - CELL * 0.1, height * 0.7, width / 2.0 + CELL * 0.1, height - m,
                      {CELL * 0.08, CELL * 0.08, CELL * 0.08, CELL * 0.08}),
           0xD9B26F);
    c.fill(roundedBox(m, m, width - m, height * 0.78, round), darker(color, 0.6));
    c.fillGradient(roundedBox(m + 6, m + 6, width - m - 6, height * 0.78 - 6, round), color, darker(color, 0.8));
    return c.toBitmap();
}

const std::vector<std::string>& GamePack::characters() {
    static const std::vector<std::string> ids{"hero",   "grandma",  "mayor",   "handyman", "chef", "grocer",
                                              "artist", "critique", "oldlady", "boy",      "girl"};
    return ids;
}

const std::vector<std::string>& GamePack::gridAnimations() {
    static const std::vector<std::string> names{"butterfly",
                                                "knife",
                                                "teapot",
                                                "cupcake",
                                                "double_knife",
                                                "double_teapot",
                                                "teapot_knife_horizontale",
                                                "teapot_knife_vertical",
                                                "boxes",
                                                "tupperware",
                                                "jelly",
                                                "grass",
                                                "gift",
                                                "chocolate_pot",
                                                "ice",
                                                "waffle",
                                                "snail",
                                                "end_level"};
    return names;
}

const std::vector<std::string>& GamePack::boosterAnimations() {
    static const std::vector<std::string> names{"fork", "butcher_knife", "rolling_pin", "crosshair"};
    return names;
}

const std::vector<std::string>& GamePack::boosterTypes() {
    static const std::vector<std::string> types{"bomb",           "defuse",  "duo",          "flies", "gems",
                                                "killHorizontal", "killOne", "killVertical", "lives", "moves"};
    return types;
}

const std::vector<std::string>& GamePack::visibleBoosterTypes() {
    static const std::vector<std::string> types{"killOne", "killHorizontal", "killVertical", "bomb", "duo", "flies"};
    return types;
}

const std::vector<std::string>& GamePack::zoneImages() {
    static const std::vector<std::string> names{"bakery", "bakery_broken", "lamp", "tree", "path", "stall", "well"};
    return names;
}

const std::vector<std::string>& GamePack::zoneSkeletons() {
    static const std::vector<std::string> names{"fountain", "hero"};
    return names;
}

const std::vector<std::string>& GamePack::harbourImages() {
    static const std::vector<std::string> names{"pier", "boat", "boat_painted", "crate", "tree"};
    return names;
}

GamePack::Files GamePack::build() {
    Files files;

    AtlasBuilder main(1024);
    main.add("white", [] {
        Canvas c(8, 8);
        c.fillPixels(0, 0, 8, 8, 0xFFFFFF);
        return c.toBitmap();
    }());
    main.add("panel", plainPanel(0x6B4423, 0xFFF3D6, 0xE2C48E));
    main.add("button", plainPanel(0x1E6A2A, 0x8AE07A, 0x2E9A3A));
    main.add("heart", heart(48));
    main.add("coin", coin(48));
    main.add("icon_coin", coin(64));
    main.add("button_booster_wood_up", boosterButton(0x5A3414, 0xC8925A, 0x8A5A2A, true));
    main.add("button_booster_wood_down", boosterButton(0x3A220C, 0x9A6A3A, 0x6A4220, true));
    main.add("button_booster_white_up", boosterButton(0xB89A70, 0xFFFBF2, 0xEADCC4, false));
    main.add("button_booster_white_down", boosterButton(0x8A7050, 0xE0D4BE, 0xC8B89C, false));
    main.add("button_booster_blue_up", boosterButton(0x1E4E8A, 0x9AD0FF, 0x3A88D8, false));
    main.add("booster_quantity_brown", badge(0x8A4A1C));
    main.add("booster_quantity_blue", badge(0x2A6AD0));
    main.add("booster_quantity_green", badge(0x2E9A3A));
    main.add("booster_quantity_add", plusSign());
    main.add("booster_quantity_check", checkMark());
    for (const std::string& type : visibleBoosterTypes()) {
        const auto at = std::find(boosterTypes().begin(), boosterTypes().end(), type);
        main.add("icon_booster_" + type, token(type, static_cast<std::size_t>(at - boosterTypes().begin()), 110));
    }
    addAtlas(files, "SD/main", main);
    addExport(files, "SD/animations/gift_round/skeleton",
              {{{"box", 64, 56, 0, -28}, plainPanel(0x7A1020, 0xF05060, 0xB02030)},
               {{"ribbon", 20, 64, 0, -30}, [] {
                    Canvas c(20, 64);
                    c.fillGradient(Shape::roundedRect(0, 0, 20, 64, 4), 0xFFE680, 0xE0A818);
                    return c.toBitmap();
                }()}});

    AtlasBuilder characterAtlas(512);
    for (std::size_t i = 0; i < characters().size(); ++i)
        addCharacter(characterAtlas, characters()[i], i);
    addAtlas(files, "SD/characters", characterAtlas);
    for (const std::string& id : characters())
        files["SD/characters/" + id + "/skeleton.json"] = bytesOf(characterSkeleton());

    AtlasBuilder grid(1024);
    // Keys by missing sides; "2bis" a corridor. Bottom, right, top, left.
    const std::vector<std::pair<std::string, std::array<bool, 4>>> tiles{
        {"0", {false, false, false, false}},  {"1", {true, false, false, false}}, {"2", {true, true, false, false}},
        {"2bis", {true, false, true, false}}, {"3", {true, true, false, true}},   {"4", {true, true, true, true}}};
    for (const auto& [key, bordered] : tiles)
        for (const bool odd : {false, true})
            grid.add("grid/cell_" + key + (odd ? "_b" : "_a"), cellTile(bordered, odd));
    grid.add("grid/cell_corners_1", cellCorners({true, false, false, false}));
    grid.add("grid/cell_corners_2", cellCorners({true, true, false, false}));
    grid.add("grid/cell_corners_4", cellCorners({true, true, true, true}));
    grid.add("grid/cell_convey_arrow", conveyArrow());
    grid.add("grid/layer_chocolate", elementPicture(CELL - 8, CELL - 8, 0x6B3A1E, 22));
    grid.add("grid/hidden_icepop_yellow", icePop(1, 2, 0xF2D23C));
    grid.add("grid/hidden_icepop_green", icePop(2, 3, 0x5FC04A));
    grid.add("grid/hidden_icepop_red", icePop(2, 2, 0xE0483C));
    grid.add("grid/objective_hidden_icepop", icePop(1, 1, 0xF2D23C));
    grid.add("grid/wall_biscuit_1", elementPicture(22, CELL, 0xC8924A, 8));
    grid.add("grid/wall_biscuit_2", elementPicture(22, CELL, 0x7A5A3A, 8));
    grid.add("grid/funnel_red", elementPicture(CELL, 36, 0xD8402F, 14));
    grid.add("grid/funnel_blue", elementPicture(CELL, 36, 0x2F6AD8, 14));
    for (std::size_t i = 0; i < gridAnimations().size(); ++i)
        grid.add("grid_split/" + gridAnimations()[i] + "/piece", token(gridAnimations()[i], i, 56));
    addAtlas(files, "SD/game/grid", grid);
    // The layers rest on "idle_" + lives and play "anim_" + the life they lose.
    const std::map<std::string, std::vector<std::pair<std::string, double>>> layerAnimations{
        {"ice",
         {{"idle_0", 1},
          {"idle_1", 1},
          {"idle_2", 1},
          {"idle_3", 1},
          {"anim_1", 0.4},
          {"anim_2", 0.4},
          {"anim_3", 0.4}}},
        {"waffle", {{"idle_1", 1}, {"idle_2", 1}, {"idle_3", 1}}}};
    for (const std::string& name : gridAnimations()) {
        const auto more = layerAnimations.find(name);
        files["SD/game/skeletal/grid/" + name + "/skeleton.json"] = bytesOf(
            partSkeleton({{"piece", 56, 56, 0, 0}},
                         more == layerAnimations.end() ? std::vector<std::pair<std::string, double>>{} : more->second));
    }
    files["SD/game/background.png"] =
        rt::BitmapCodec::encodePng(backdrop(270, 480, 0x3A4A7A, 0x1A2340, 0x5A6AA0, 14, 7));

    AtlasBuilder boosters(256);
    for (std::size_t i = 0; i < boosterAnimations().size(); ++i)
        boosters.add("boosters_split/" + boosterAnimations()[i] + "/piece", token(boosterAnimations()[i], i + 2, 64));
    addAtlas(files, "SD/game/boosters", boosters);
    // The selector's loops: one cell, a column, a row.
    for (const std::string& name : boosterAnimations())
        files["SD/game/skeletal/boosters/" + name + "/skeleton.json"] = bytesOf(partSkeleton(
            {{"piece", 64, 64, 0, 0}}, name == "crosshair"
                                           ? std::vector<std::pair<std::string, double>>{{"target_mono", 0.8},
                                                                                         {"target_vertical", 0.8},
                                                                                         {"target_horizontal", 0.8}}
                                           : std::vector<std::pair<std::string, double>>{}));
    for (std::size_t i = 0; i < boosterTypes().size(); ++i) {
        const std::string& type = boosterTypes()[i];
        files["SD/boosters/booster_" + type + ".png"] =
            rt::BitmapCodec::encodePng(type == "lives" ? heart(128) : token(type, i, 360));
    }

    files["SD/track/backgrounds/clouds.png"] =
        rt::BitmapCodec::encodePng(backdrop(512, 256, 0xBFE4FF, 0xEAF6FF, 0xFFFFFF, 18, 3));
    const std::map<std::string, rt::BitmapData> pictures{{"bakery", building("bakery", false)},
                                                         {"bakery_broken", building("bakery", true)},
                                                         {"lamp", lamp()},
                                                         {"tree", tree()},
                                                         {"path", path()},
                                                         {"stall", stall()},
                                                         {"well", well()},
                                                         {"pier", pier()},
                                                         {"boat", boat(false)},
                                                         {"boat_painted", boat(true)},
                                                         {"crate", crate()}};
    struct Zone {
        const char* id;
        const std::vector<std::string>& images;
        unsigned height;
        std::uint32_t top, bottom, spots;
    };
    for (const Zone& zone : {Zone{"1", zoneImages(), ZONE_HEIGHT, 0x8ACB6A, 0x6AAA4A, 0xA8E088},
                             Zone{"2", harbourImages(), HARBOUR_HEIGHT, 0x6AAAD8, 0x3A7AB0, 0xBFE4FF}}) {
        AtlasBuilder atlas(512);
        for (const std::string& name : zone.images) {
            atlas.add(name, pictures.at(name));
            files["SD/track/images/" + name + ".png"] = rt::BitmapCodec::encodePng(pictures.at(name));
        }
        addAtlas(files, std::string("SD/track/zones/") + zone.id, atlas);
        const unsigned tiles = static_cast<unsigned>(std::ceil(zone.height * 1024.0 / 1440.0 / (1024.0 - 4.0)));
        for (unsigned i = 0; i < tiles; ++i)
            files[std::string("SD/track/backgrounds/zone_") + zone.id + "_background_" + std::to_string(i) + ".png"] =
                rt::BitmapCodec::encodePng(backdrop(256, 256, zone.top, zone.bottom, zone.spots, 10, 11 + i));
    }
    addExport(files, "SD/track/skeletal/fountain/skeleton",
              {{{"basin", 120, 50, 0, -25}, fountainBasin()}, {{"jet", 30, 60, 0, -70}, fountainJet()}});
    addExport(files, "SD/track/skeletal/lighthouse/skeleton",
              {{{"tower", 60, 200, 0, -100}, lighthouseTower()}, {{"light", 50, 44, 0, -220}, lighthouseLight()}});
    addExport(files, "SD/track/skeletal/hero/skeleton",
              {{{"body", 60, 80, 0, -40}, characterBody("hero", 0)}, {{"head", 48, 48, 0, -100}, characterHead()}});

    struct Font {
        const char* name;
        const char* family;
    };
    for (const Font& font : {Font{"lobster_48", "DejaVu Serif"}, Font{"opensanscondensed_48", "DejaVu Sans"}}) {
        FontBaker::Options options;
        options.face = font.name;
        options.pageFile = std::string(font.name) + ".png";
        options.pixelSize = 48;
        options.characters = FontBaker::gameCharacters();
        options.distanceField = true;
        const FontBaker::Result baked = FontBaker::bakeSystem(font.family, true, options);
        files["SD/fonts/" + std::string(font.name) + ".fnt"] = bytesOf(baked.xml);
        files["SD/fonts/" + options.pageFile] = rt::BitmapCodec::encodePng(baked.page);
    }

    // The editor's atlas, with the page of its bitmap font as the region the font is registered with.
    {
        FontBaker::Options options;
        options.face = EDITOR_FONT;
        options.pageFile = std::string(EDITOR_FONT) + ".png";
        options.pixelSize = 32;
        options.characters = FontBaker::gameCharacters();
        const FontBaker::Result baked = FontBaker::bakeSystem("DejaVu Sans", false, options);
        AtlasBuilder editor(1024);
        editor.add("missing", missingPicture());
        editor.add("arrow", editorArrow());
        editor.add(EDITOR_FONT, baked.page);
        addAtlas(files, "SD/editor/editor", editor);
        files["SD/editor/" + std::string(EDITOR_FONT) + ".fnt"] = bytesOf(baked.xml);
    }
    return files;
}

} // namespace assetgen
