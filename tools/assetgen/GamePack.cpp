#include "assetgen/GamePack.h"

#include "assetgen/AtlasBuilder.h"
#include "assetgen/Canvas.h"
#include "assetgen/FontBaker.h"
#include "match3/model/story/DataCharacters.h"
#include "runtime/display/BitmapCodec.h"

#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <tuple>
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

// An animation that swells one part and brings it back: its name, the part, its length in
// seconds and the scale at its height.
struct Pulse {
    std::string name;
    std::string part;
    double seconds;
    double scaleX, scaleY;
};

// A skeleton of one bone per part under the root, with the named animations: those whose name
// starts with "idle" breathe, the others hop and turn (by default "idle" and "anim"); with
// variants also "wave#1" and "wave#2", leaning left and right; any more named animations
// (name, seconds) that pulse the first part; and the pulses of other parts.
std::string partSkeleton(const std::vector<Part>& parts, bool variants = false,
                         const std::vector<std::string>& animations = {"idle", "anim"},
                         const std::vector<std::pair<std::string, double>>& more = {},
                         const std::vector<Pulse>& pulses = {}) {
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
    Json list = Json::array();
    for (const std::string& name : animations) {
        if (name.rfind("idle", 0) == 0) {
            Json idle{{"name", name}, {"duration", 1.2}};
            idle["bones"] = Json{
                {first,
                 Json{{"scale", Json::array({scaleKey(0, 1, 1), scaleKey(0.6, 1.03, 0.97), scaleKey(1.2, 1, 1)})}}}};
            list.push_back(idle);
            continue;
        }
        Json anim{{"name", name}, {"duration", 0.6}};
        anim["bones"] = Json{
            {"root", Json{{"translate", Json::array({Json{{"time", 0}, {"x", 0}, {"y", 0}},
                                                     Json{{"time", 0.3}, {"x", 0}, {"y", -12}},
                                                     Json{{"time", 0.6}, {"x", 0}, {"y", 0}}})},
                          {"rotate", Json::array({key(0, "angle", 0), key(0.3, "angle", 8), key(0.6, "angle", 0)})}}}};
        list.push_back(anim);
    }
    doc["animations"] = list;
    if (variants)
        for (const auto& [name, angle] : {std::pair{"wave#1", 6.0}, std::pair{"wave#2", -6.0}}) {
            Json wave{{"name", name}, {"duration", 0.8}};
            wave["bones"] = Json{
                {"root",
                 Json{{"rotate", Json::array({key(0, "angle", 0), key(0.4, "angle", angle), key(0.8, "angle", 0)})}}}};
            doc["animations"].push_back(wave);
        }
    for (const auto& [name, seconds] : more) {
        Json extra{{"name", name}, {"duration", seconds}};
        extra["bones"] = Json{{first, Json{{"scale", Json::array({scaleKey(0, 1, 1), scaleKey(seconds / 2, 0.9, 0.9),
                                                                  scaleKey(seconds, 1, 1)})}}}};
        doc["animations"].push_back(extra);
    }
    for (const Pulse& pulse : pulses) {
        Json swell{{"name", pulse.name}, {"duration", pulse.seconds}};
        swell["bones"] = Json{
            {pulse.part,
             Json{{"scale", Json::array({scaleKey(0, 1, 1), scaleKey(pulse.seconds / 2, pulse.scaleX, pulse.scaleY),
                                         scaleKey(pulse.seconds, 1, 1)})}}}};
        doc["animations"].push_back(swell);
    }
    return doc.dump(2) + "\n";
}

// A character: a body in the character's colour, its corners rounder or squarer by its place in
// the list, and a face; drawn at the scale given (1 for the track's figure of 60 × 80).
rt::BitmapData characterBody(const std::string& id, std::size_t index, double scale = 1) {
    const std::uint32_t base = colorOf(id);
    const double round = (8 + static_cast<double>(index % 3) * 8) * scale;
    const double w = 60 * scale, h = 80 * scale, rim = 4 * scale;
    Canvas body(static_cast<int>(w), static_cast<int>(h));
    body.fill(Shape::roundedRect(0, 0, w, h, round), darker(base));
    body.fillGradient(Shape::roundedRect(rim, rim, w - 2 * rim, h - 2 * rim, round - rim / 2), colorOf(id, 0.72), base);
    return body.toBitmap();
}

rt::BitmapData characterHead(double scale = 1) {
    const auto at = [scale](const Shape& shape) { return shape.scaled(scale, 0, 0); };
    Canvas head(static_cast<int>(48 * scale), static_cast<int>(48 * scale));
    head.fill(at(Shape::circle(24, 24, 23)), 0x6B4A2E);
    head.fillGradient(at(Shape::circle(24, 24, 20)), 0xF6D7B8, 0xE0B08A);
    head.fill(at(Shape::circle(17, 22, 3)), 0x2A1A10);
    head.fill(at(Shape::circle(31, 22, 3)), 0x2A1A10);
    head.fill(at(Shape::ellipse(24, 33, 6, 2.5)), 0x9A3A2A);
    return head.toBitmap();
}

// The story's figures are drawn for the edition's stage: about 900 skeleton units tall (the
// children 70 % of that), standing on the origin, so that at the edition's scale and pivot a
// popped-in character shows its upper two thirds above the screen's bottom edge.
constexpr double STORY_PICTURE = 2.5;
constexpr double STORY_UNITS = 7.25;

double storyHeight(const std::string& id) {
    return id == "boy" || id == "girl" ? 0.7 : 1;
}

void addCharacter(AtlasBuilder& atlas, const std::string& id, std::size_t index) {
    atlas.add(id + "/body", characterBody(id, index, STORY_PICTURE * storyHeight(id)));
    atlas.add(id + "/head", characterHead(STORY_PICTURE * storyHeight(id)));
}

// "idle_" + each of the character's expressions, and "win".
std::string characterSkeleton(const std::string& id) {
    std::vector<std::string> animations;
    const std::string prefix = id + "_";
    for (const std::string& code : match3::DataCharacters::EXPRESSIONS_FULL_LIST())
        if (code.rfind(prefix, 0) == 0)
            animations.push_back("idle_" + code.substr(prefix.size()));
    animations.emplace_back("win");
    const double k = STORY_UNITS * storyHeight(id);
    return partSkeleton({{"body", 60 * k, 80 * k, 0, -40 * k}, {"head", 48 * k, 48 * k, 0, -100 * k}}, false,
                        animations);
}

// A character's portrait for the dialogues: a body in the character's colour and a face that shows
// the expression (mouth, brows and a mark of its own), standing on its bottom edge.
rt::BitmapData portrait(const std::string& id, std::size_t index, const std::string& expression) {
    // Drawn on a 160 × 260 grid, scaled up to stand tall above the bubble.
    constexpr double K = 1.5;
    constexpr int W = 240, H = 390;
    const auto at = [](const Shape& shape) { return shape.scaled(K, 0, 0); };
    const std::uint32_t base = colorOf(id);
    const double round = 24 + static_cast<double>(index % 3) * 12;
    Canvas c(W, H);
    c.fill(at(Shape::roundedRect(10, 120, 140, 140, round)), darker(base));
    c.fillGradient(at(Shape::roundedRect(16, 126, 128, 134, round - 4)), colorOf(id, 0.72), base);
    c.fill(at(Shape::circle(80, 70, 62)), 0x6B4A2E);
    c.fillGradient(at(Shape::circle(80, 72, 56)), 0xF6D7B8, 0xE0B08A);
    // Hair in the character's colour, cut by its place in the list.
    c.fill(at(Shape::ellipse(80, 26 + static_cast<double>(index % 4) * 2, 50, 18 + static_cast<double>(index % 3) * 4)),
           darker(base, 0.8));
    const bool closedEyes = expression == "happy" || expression == "innocent";
    for (const double ex : {58.0, 102.0}) {
        if (closedEyes)
            c.fill(at(Shape::roundedRect(ex - 9, 66, 18, 4, 2)), 0x2A1A10);
        else
            c.fill(at(Shape::circle(ex, 68, expression == "surprised" ? 8 : 6)), 0x2A1A10);
    }
    const std::uint32_t mouth = 0x9A3A2A;
    if (expression == "happy" || expression == "idea")
        c.fill(at(Shape::polygon({{56, 94}, {104, 94}, {92, 110}, {68, 110}})), mouth);
    else if (expression == "sad" || expression == "crying")
        c.fill(at(Shape::polygon({{62, 110}, {98, 110}, {90, 100}, {70, 100}})), mouth);
    else if (expression == "surprised")
        c.fill(at(Shape::ellipse(80, 104, 9, 12)), mouth);
    else if (expression == "angry")
        c.fill(at(Shape::roundedRect(62, 102, 36, 5, 2)), mouth);
    else if (expression == "puzzled")
        c.fill(at(Shape::polygon({{64, 104}, {98, 98}, {98, 103}, {64, 109}})), mouth);
    else
        c.fill(at(Shape::ellipse(80, 102, 14, 5)), mouth);
    if (expression == "angry" || expression == "puzzled") {
        c.fill(at(Shape::polygon({{44, 50}, {70, 56}, {70, 60}, {44, 54}})), 0x2A1A10);
        c.fill(at(Shape::polygon({{116, 50}, {90, 56}, {90, 60}, {116, 54}})), 0x2A1A10);
    }
    if (expression == "blushing")
        for (const double cx : {46.0, 114.0})
            c.fill(at(Shape::ellipse(cx, 88, 10, 6)), 0xF07080, 0.7);
    if (expression == "crying")
        c.fill(at(Shape::ellipse(58, 86, 4, 8)), 0x6AB0F0);
    if (expression == "idea")
        c.fill(at(Shape::circle(140, 20, 14)), 0xFFE680);
    return c.toBitmap();
}

// A skeletal export: the pictures on a texture of their own with its description, and the
// skeleton, under one name.
void addExport(GamePack::Files& files, const std::string& path,
               const std::vector<std::pair<Part, rt::BitmapData>>& parts, bool variants = false,
               const std::vector<std::string>& animations = {"idle", "anim"}, const std::vector<Pulse>& pulses = {}) {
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
    files[path + ".json"] = bytesOf(partSkeleton(skeleton, variants, animations, {}, pulses));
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

// An isometric box filling a w × h picture whose anchor is the bottom centre: its footprint's front
// corner at the tip (tX, tY from the anchor), its front edges rising left and right with the slope
// 25/43. A footprint too deep for the picture is narrowed until it fits, as a flat slab.
rt::BitmapData isoBox(int w, int h, int tX, int tY, std::uint32_t color) {
    constexpr double k = 25.0 / 43.0;
    Canvas c(w, h);
    const double tx = std::clamp(w / 2.0 + tX, 1.0, w - 1.0);
    const double ty = std::clamp(h + static_cast<double>(tY), 1.0, h - 0.5);
    double left = tx, right = w - tx;
    if (k * (left + right) > ty - 1) {
        const double f = (ty - 1) / (k * (left + right));
        left *= f;
        right *= f;
    }
    const rt::Point front{tx, ty}, l{tx - left, ty - k * left}, r{tx + right, ty - k * right};
    const rt::Point back{l.x + r.x - tx, l.y + r.y - ty};
    const double up = std::max(0.0, back.y - 1);
    const auto raised = [up](rt::Point p) { return rt::Point{p.x, p.y - up}; };
    const std::uint32_t edge = darker(color, 0.45);
    if (up > 0) {
        c.fill(Shape::polygon({l, front, raised(front), raised(l)}), darker(color, 0.8));
        c.fill(Shape::polygon({front, r, raised(r), raised(front)}), darker(color, 0.62));
        c.fill(Shape::polygon({{front.x - 1, front.y},
                               {front.x + 1, front.y},
                               {front.x + 1, front.y - up},
                               {front.x - 1, front.y - up}}),
               edge, 0.6);
    }
    c.fill(Shape::polygon({raised(l), raised(front), raised(r), raised(back)}), color);
    // The footprint's front corner, where the box meets the ground.
    c.fill(Shape::circle(front.x, front.y, 1.5), edge);
    return c.toBitmap();
}

// Tile i of a painting cut as the zone view lays tiles out: every tile after the first starts
// four texture pixels above the end of the one before.
rt::BitmapData cutTile(const rt::BitmapData& painting, unsigned tile, unsigned size) {
    rt::BitmapData out;
    out.width = size;
    out.height = size;
    out.rgba.assign(std::size_t(size) * size * 4, 0);
    const long top = tile == 0 ? 0 : long(tile) * size - 4;
    for (unsigned y = 0; y < size; ++y) {
        const long from = top + y;
        if (from < 0 || from >= long(painting.height))
            continue;
        std::copy_n(painting.rgba.begin() + std::ptrdiff_t(from) * painting.width * 4, std::size_t(size) * 4,
                    out.rgba.begin() + std::ptrdiff_t(y) * size * 4);
    }
    return out;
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

// The track's editor grid: one cell of the isometric ground lines (slope 25/43), 344 x 200, whose
// lines run on into the next cell wherever it is tiled, drawn faintly so that the zone shows through.
rt::BitmapData editorGridTile() {
    const double w = GamePack::GRID_TILE_WIDTH, h = GamePack::GRID_TILE_HEIGHT, half = 1.5;
    Canvas c(GamePack::GRID_TILE_WIDTH, GamePack::GRID_TILE_HEIGHT);
    // Each line also a cell over, so that what a corner cuts off shows on the opposite side.
    for (const double dx : {-w, 0.0, w})
        for (const double dy : {-h, 0.0, h}) {
            c.fill(Shape::polygon({{dx, dy + h - half}, {dx + w, dy - half}, {dx + w, dy + half}, {dx, dy + h + half}}),
                   0xFFFFFF, 0.35);
            c.fill(Shape::polygon({{dx, dy - half}, {dx + w, dy + h - half}, {dx + w, dy + h + half}, {dx, dy + half}}),
                   0xFFFFFF, 0.35);
        }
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

// The task reward's gift: a red box with a golden ribbon and bow.
rt::BitmapData giftPicture() {
    constexpr int size = 120;
    Canvas c(size, size);
    c.fill(Shape::roundedRect(10, 40, 100, 76, 10), 0x7A1020);
    c.fillGradient(Shape::roundedRect(14, 44, 92, 68, 8), 0xF05060, 0xB02030);
    c.fill(Shape::roundedRect(4, 30, 112, 22, 6), 0xB02030);
    c.fillGradient(Shape::roundedRect(50, 30, 20, 86, 3), 0xFFE680, 0xE0A818);
    c.fill(Shape::ellipse(42, 22, 20, 12), 0xE0A818);
    c.fill(Shape::ellipse(78, 22, 20, 12), 0xE0A818);
    c.fill(Shape::circle(60, 26, 9), 0xFFE680);
    return c.toBitmap();
}

rt::BitmapData checkMark() {
    Canvas c(36, 36);
    c.fill(Shape::polygon({{2, 19}, {8, 13}, {14, 20}, {29, 4}, {35, 10}, {14, 32}}), 0xFFFFFF);
    return c.toBitmap();
}

// A skin cut into nine slices: a rim and a lit face of the given size.
rt::BitmapData skinPanel(int width, int height, double radius, std::uint32_t rim, std::uint32_t top,
                         std::uint32_t bottom) {
    Canvas c(width, height);
    c.fill(Shape::roundedRect(0, 0, width, height, radius), rim);
    c.fillGradient(Shape::roundedRect(6, 6, width - 12, height - 12, std::max(2.0, radius - 5)), top, bottom);
    c.fill(Shape::roundedRect(radius * 0.6, 10, width - radius * 1.2, height * 0.18, height * 0.09), 0xFFFFFF, 0.25);
    return c.toBitmap();
}

// The left half of a banner across the screen, cut on the grid (0, 135, 540, 71): a rim above and
// below a lit face, its right edge the banner's middle. The rows of the grid's middle are all
// alike, so the band stretches to any height.
rt::BitmapData bannerHalf() {
    constexpr int W = 560, H = 220;
    Canvas c(W, H);
    c.fill(Shape::roundedRect(0, 16, W, 200, 0), 0x6B4423);
    c.fillGradient(Shape::roundedRect(0, 24, W, 111, 0), 0xFFE2A8, 0xFFF3D6);
    c.fill(Shape::roundedRect(0, 135, W, 72, 0), 0xFFF3D6);
    c.fill(Shape::roundedRect(0, 30, W, 14, 0), 0xFFFFFF, 0.3);
    return c.toBitmap();
}

// Each pixel of the disc of radius r about (cx, cy) between the radii, with its colour and
// coverage by the distance, so the edges are smooth.
template <class ColorAt> void paintRing(Canvas& c, double cx, double cy, double inner, double outer, ColorAt colorAt) {
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double cover = std::clamp(std::min(d - inner, outer - d) + 0.5, 0.0, 1.0);
            if (cover > 0)
                c.fillPixels(x, y, 1, 1, colorAt(std::atan2(dy, dx)), cover);
        }
}

// The score gauge's backdrop, 212 × 212: a dark disc with a groove where the ring fills.
rt::BitmapData scoreGaugeBackground() {
    Canvas c(212, 212);
    c.fill(Shape::circle(106, 106, 105), 0x6B4423);
    c.fillGradient(Shape::circle(106, 106, 99), 0x8A5A30, 0x5A3418);
    paintRing(c, 106, 106, 72, 96, [](double) { return std::uint32_t{0x3A2410}; });
    c.fill(Shape::circle(106, 106, 64), 0xFFF3D6);
    return c.toBitmap();
}

// The score gauge's fill, 212 × 212: the ring between the radii 74 and 94, green at the lower left
// turning gold towards the lower right, so that the share shown by angle reads as progress.
rt::BitmapData scoreGaugeRing() {
    Canvas c(212, 212);
    paintRing(c, 106, 106, 74, 94, [](double angle) {
        // 0 at the gauge's start (−234°), 1 at its end (+54°); the gap below takes the nearer end.
        const double from = std::fmod(angle + 1.3 * kPi + 4 * kPi, 2 * kPi);
        const double t = from <= 1.6 * kPi ? from / (1.6 * kPi) : (from > 1.8 * kPi ? 0.0 : 1.0);
        const auto mix = [t](int a, int b) { return static_cast<std::uint32_t>(a + (b - a) * t); };
        return (mix(0x3C, 0xFF) << 16) | (mix(0xB8, 0xC8) << 8) | mix(0x3C, 0x2A);
    });
    return c.toBitmap();
}

rt::BitmapData roundIcon(int size, std::uint32_t rim, std::uint32_t top, std::uint32_t bottom, const Shape& mark,
                         std::uint32_t markColor) {
    Canvas c(size, size);
    const double r = size / 2.0;
    c.fill(Shape::circle(r, r, r - 1), rim);
    c.fillGradient(Shape::circle(r, r, r - 6), top, bottom);
    c.fill(mark, markColor);
    return c.toBitmap();
}

Shape crossMark(double cx, double cy, double r) {
    const double w = r * 0.28;
    return Shape::polygon({{cx - r, cy - r + w},
                           {cx - r + w, cy - r},
                           {cx, cy - w},
                           {cx + r - w, cy - r},
                           {cx + r, cy - r + w},
                           {cx + w, cy},
                           {cx + r, cy + r - w},
                           {cx + r - w, cy + r},
                           {cx, cy + w},
                           {cx - r + w, cy + r},
                           {cx - r, cy + r - w},
                           {cx - w, cy}});
}

Shape checkShape(double cx, double cy, double r) {
    return Shape::polygon({{cx - r, cy},
                           {cx - r * 0.6, cy - r * 0.4},
                           {cx - r * 0.25, cy - r * 0.05},
                           {cx + r * 0.6, cy - r * 0.8},
                           {cx + r, cy - r * 0.4},
                           {cx - r * 0.25, cy + r * 0.75}});
}

// A recessed panel: a dark rim, a shaded well that is darkest at its top edge, and a light lip
// along the bottom, so light text reads on it.
rt::BitmapData insetPanel(int width, int height, double radius, std::uint32_t rim, std::uint32_t top,
                          std::uint32_t bottom) {
    Canvas c(width, height);
    c.fill(Shape::roundedRect(0, 0, width, height, radius), 0xFFF3D6, 0.55);
    c.fill(Shape::roundedRect(0, 0, width, height - 3, radius), rim);
    c.fillGradient(Shape::roundedRect(5, 5, width - 10, height - 11, std::max(2.0, radius - 5)), top, bottom);
    c.fill(Shape::roundedRect(radius * 0.5, 5, width - radius, 8, 4), 0x000000, 0.18);
    return c.toBitmap();
}

// The moves booster's spark: a white four-pointed star in a blue glow.
rt::BitmapData movesSpark() {
    Canvas c(48, 48);
    c.fill(Shape::circle(24, 24, 22), 0x5AB0FF, 0.35);
    c.fill(Shape::circle(24, 24, 15), 0x8AD0FF, 0.55);
    c.fill(Shape::star(24, 24, 22, 6, 4, -kPi / 2), 0xFFFFFF);
    c.fill(Shape::circle(24, 24, 5), 0xFFFFFF);
    return c.toBitmap();
}

// The speech bubble's body, cut on the grid (29, 17, 20, 30): a rim round a warm face.
rt::BitmapData dialogueBody() {
    Canvas c(78, 77);
    c.fill(Shape::roundedRect(0, 0, 78, 77, 24), 0x8A6A4A);
    c.fillGradient(Shape::roundedRect(4, 4, 70, 69, 20), 0xFFFDF6, 0xF4E8D2);
    return c.toBitmap();
}

// The speaker's name plate, cut on the grid (56, 0, 9, 75): a green band with round ends that
// stretches across.
rt::BitmapData dialogueNamePlate() {
    Canvas c(121, 75);
    c.fill(Shape::roundedRect(2, 4, 117, 67, 30), 0x0F4A1A);
    c.fillGradient(Shape::roundedRect(6, 8, 109, 59, 26), 0x6AC05A, 0x2E8A3A);
    c.fill(Shape::roundedRect(20, 12, 81, 12, 6), 0xFFFFFF, 0.25);
    return c.toBitmap();
}

// The track's play button, 271 × 292: a green face whose right part carries a white arrow, so the
// label sits left of it.
rt::BitmapData playButton(std::uint32_t rim, std::uint32_t top, std::uint32_t bottom) {
    Canvas c(271, 292);
    c.fill(Shape::roundedRect(0, 0, 271, 292, 60), rim);
    c.fillGradient(Shape::roundedRect(8, 8, 255, 276, 54), top, bottom);
    c.fill(Shape::roundedRect(36, 20, 199, 44, 22), 0xFFFFFF, 0.25);
    c.fill(Shape::polygon({{196, 112}, {246, 146}, {196, 180}}), darker(bottom, 0.7));
    c.fill(Shape::polygon({{192, 108}, {242, 142}, {192, 176}}), 0xFFFFFF);
    return c.toBitmap();
}

// The edition's skins on the main atlas: buttons in four colours and two sizes, the dialog, its
// close and cross buttons, the callout, the currency backdrop, the progress bars, the loading icon
// and the small icons the HUD and the dialogs show.
void addEditionSkins(AtlasBuilder& main) {
    const struct {
        const char* name;
        std::uint32_t rim, top, bottom;
    } colours[] = {{"white", 0xA08060, 0xFFFBF2, 0xEADCC4},
                   {"green", 0x1E6A10, 0x8AE07A, 0x2E9A2A},
                   {"red", 0x7A0A14, 0xF06A6A, 0xC0202C},
                   {"blue", 0x1A3A60, 0x8AC8FF, 0x2A70C0}};
    for (const auto& colour : colours) {
        const std::string base = std::string("button_") + colour.name;
        main.add(base + "_up", skinPanel(147, 127, 40, colour.rim, colour.top, colour.bottom));
        main.add(base + "_down",
                 skinPanel(147, 127, 40, colour.rim, darker(colour.top, 0.85), darker(colour.bottom, 0.85)));
        main.add(base + "_small_up", skinPanel(103, 90, 28, colour.rim, colour.top, colour.bottom));
        main.add(base + "_small_down",
                 skinPanel(103, 90, 28, colour.rim, darker(colour.top, 0.85), darker(colour.bottom, 0.85)));
    }
    // A switched-off button of either size: grey, so that a white label with its outline reads on it.
    main.add("button_grey_up", skinPanel(147, 127, 40, 0x4A4A4A, 0xA8A8A8, 0x707070));
    main.add("button_grey_small_up", skinPanel(103, 90, 28, 0x4A4A4A, 0xA8A8A8, 0x707070));
    main.add("button_red_cross_up", roundIcon(100, 0x7A0A14, 0xF06A6A, 0xC0202C, crossMark(50, 50, 24), 0xFFFFFF));
    main.add("button_red_cross_down", roundIcon(100, 0x5A0810, 0xC05050, 0x901820, crossMark(50, 50, 24), 0xEEEEEE));
    main.add("button_green_check_up", roundIcon(100, 0x1E6A10, 0x8AE07A, 0x2E9A2A, checkShape(50, 52, 26), 0xFFFFFF));
    main.add("button_green_check_down", roundIcon(100, 0x144A0A, 0x6AB05A, 0x207A20, checkShape(50, 52, 26), 0xEEEEEE));
    main.add("dialog_close", roundIcon(50, 0x7A0A14, 0xF06A6A, 0xC0202C, crossMark(25, 25, 12), 0xFFFFFF));
    {
        Canvas c(758, 400);
        c.fill(Shape::roundedRect(0, 0, 758, 400, 48), 0x6B4423);
        c.fillGradient(Shape::roundedRect(10, 10, 738, 380, 40), 0xFFF3D6, 0xF0DDB0);
        c.fillGradient(Shape::roundedRect(10, 10, 738, 200, 40), 0xF05A64, 0xB02030);
        c.fill(Shape::roundedRect(40, 30, 678, 36, 18), 0xFFFFFF, 0.2);
        main.add("dialog_background", c.toBitmap());
    }
    // The same panel without the title band, for dialogs that open without a title.
    {
        Canvas c(758, 400);
        c.fill(Shape::roundedRect(0, 0, 758, 400, 48), 0x6B4423);
        c.fillGradient(Shape::roundedRect(10, 10, 738, 380, 40), 0xFFF3D6, 0xF0DDB0);
        main.add("dialog_background_plain", c.toBitmap());
    }
    main.add("callout_background", skinPanel(82, 125, 30, 0x6B4423, 0xFFFBF2, 0xF4E6C8));
    main.add("callout_arrow", [] {
        Canvas c(40, 30);
        c.fill(Shape::polygon({{0, 0}, {40, 0}, {20, 30}}), 0x6B4423);
        c.fill(Shape::polygon({{6, 0}, {34, 0}, {20, 22}}), 0xF4E6C8);
        return c.toBitmap();
    }());
    main.add("currency_background", skinPanel(177, 85, 40, 0x3A1A08, 0xFFF3D6, 0xE2C48E));
    main.add("button_currency_add_up", roundIcon(60, 0x1E6A10, 0x8AE07A, 0x2E9A2A,
                                                 Shape::polygon({{26, 14},
                                                                 {34, 14},
                                                                 {34, 26},
                                                                 {46, 26},
                                                                 {46, 34},
                                                                 {34, 34},
                                                                 {34, 46},
                                                                 {26, 46},
                                                                 {26, 34},
                                                                 {14, 34},
                                                                 {14, 26},
                                                                 {26, 26}}),
                                                 0xFFFFFF));
    main.add("progress_background", skinPanel(55, 45, 20, 0x5A3A1A, 0x8A6A4A, 0x6A4A2A));
    main.add("progress_bar_yellow", skinPanel(55, 45, 20, 0x9A6A00, 0xFFE680, 0xE0A818));
    main.add("progress_bar_purple", skinPanel(55, 45, 20, 0x3A0A55, 0xC08AFF, 0x7A30C0));
    main.add("loading", [] {
        Canvas c(120, 120);
        c.fill(Shape::circle(60, 60, 58), 0x6B4423);
        c.fillGradient(Shape::circle(60, 60, 52), 0xFFE680, 0xE0A818);
        c.fill(Shape::star(60, 60, 36, 16, 5, -kPi / 2), 0xFFF6C0);
        return c.toBitmap();
    }());
    // The tutorial's shade behind the hero: clear at the top, dark at the bottom; stretched to fit.
    main.add("gradient", [] {
        Canvas c(8, 128);
        for (int y = 0; y < 128; ++y)
            c.fillPixels(0, y, 8, 1, 0x1A0A00, 0.75 * y / 127.0);
        return c.toBitmap();
    }());
    main.add("icon_button_coin", coin(40));
    main.add("icon_cogwheel",
             roundIcon(100, 0x3A3A3A, 0xDDDDDD, 0x999999, Shape::star(50, 50, 30, 20, 8, 0), 0x555555));
    main.add("button_cogwheel_up",
             roundIcon(100, 0x3A3A3A, 0xDDDDDD, 0x999999, Shape::star(50, 50, 30, 20, 8, 0), 0x555555));
    main.add("button_cogwheel_down",
             roundIcon(100, 0x2A2A2A, 0xBBBBBB, 0x777777, Shape::star(50, 50, 30, 20, 8, 0), 0x444444));
    main.add("objective_check", roundIcon(60, 0x1E6A10, 0x8AE07A, 0x2E9A2A, checkShape(30, 31, 16), 0xFFFFFF));
    main.add("objectives_inset", insetPanel(315, 193, 60, 0x3A2410, 0x6A4422, 0x8A5A30));
    main.add("dialog_inset_background", insetPanel(100, 100, 24, 0x6B4423, 0x9A6A3A, 0xB88450));
    main.add("particle_moves2", movesSpark());
    main.add("banner_background", bannerHalf());
    main.add("objective_score_bg", scoreGaugeBackground());
    main.add("objective_score_bar", scoreGaugeRing());
    main.add("objective_score_star", [] {
        Canvas c(44, 44);
        c.fill(Shape::star(22, 22, 21, 9, 5, -kPi / 2), 0x6B4423);
        c.fill(Shape::star(22, 22, 17, 7, 5, -kPi / 2), 0xFFD23C);
        return c.toBitmap();
    }());
    main.add("button_play_up", playButton(0x1E6A10, 0x8AE07A, 0x2E9A2A));
    main.add("button_play_down", playButton(0x144A0A, 0x6AB05A, 0x207A20));
    main.add("icon_check_unchecked", skinPanel(60, 60, 14, 0x6B4423, 0xFFFBF2, 0xEADCC4));
    main.add("icon_check_checked", roundIcon(60, 0x1E6A10, 0x8AE07A, 0x2E9A2A, checkShape(30, 31, 16), 0xFFFFFF));
}

// The splash pictures the program carries: the backdrop (JPEG), the loading bar empty and full,
// and the maker's logo.
void addSplash(GamePack::Files& files) {
    {
        Canvas c(540, 960);
        c.fillGradient(Shape::roundedRect(0, 0, 540, 960, 0), 0x3A7AC8, 0xA8E0FF);
        for (int i = 0; i < 7; ++i)
            c.fill(Shape::ellipse(40 + i * 80, 780 + (i % 2) * 30, 120, 70), 0x4AA040, 0.9);
        c.fill(Shape::roundedRect(0, 820, 540, 140, 0), 0x3A8A30);
        for (int i = 0; i < 5; ++i)
            c.fill(Shape::ellipse(60 + i * 110, 120 + (i % 3) * 40, 70, 24), 0xFFFFFF, 0.7);
        const auto bitmap = c.toBitmap();
        std::vector<std::uint8_t> jpeg;
        stbi_write_jpg_to_func(
            [](void* context, void* data, int size) {
                auto* out = static_cast<std::vector<std::uint8_t>*>(context);
                out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
            },
            &jpeg, static_cast<int>(bitmap.width), static_cast<int>(bitmap.height), 4, bitmap.rgba.data(), 85);
        files["splash/splash_background.jpg"] = std::move(jpeg);
    }
    {
        Canvas c(400, 40);
        c.fill(Shape::roundedRect(0, 0, 400, 40, 20), 0x3A1A08);
        c.fillGradient(Shape::roundedRect(4, 4, 392, 32, 16), 0x6A4A2A, 0x4A2A10);
        files["splash/loading_background.png"] = rt::BitmapCodec::encodePng(c.toBitmap());
    }
    {
        Canvas c(400, 40);
        c.fillGradient(Shape::roundedRect(4, 4, 392, 32, 16), 0xFFE680, 0xE0A818);
        c.fill(Shape::roundedRect(14, 8, 372, 8, 4), 0xFFFFFF, 0.4);
        files["splash/loading_bar.png"] = rt::BitmapCodec::encodePng(c.toBitmap());
    }
    {
        Canvas c(240, 110);
        c.fill(Shape::roundedRect(0, 0, 240, 110, 30), 0xFFFFFF, 0.9);
        c.fillGradient(Shape::roundedRect(6, 6, 228, 98, 25), 0xF05A64, 0xB02030);
        c.fill(Shape::polygon({{92, 22},
                               {110, 22},
                               {110, 50},
                               {134, 22},
                               {156, 22},
                               {126, 55},
                               {156, 88},
                               {134, 88},
                               {110, 60},
                               {110, 88},
                               {92, 88}}),
               0xFFFFFF);
        files["splash/kelvadro.png"] = rt::BitmapCodec::encodePng(c.toBitmap());
    }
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

// One coin seen from the side, its top face lit.
void sideCoin(Canvas& c, double cx, double cy, double rx) {
    const double ry = rx * 0.4;
    c.fill(Shape::ellipse(cx, cy + 3, rx, ry), 0x8A6000);
    c.fill(Shape::ellipse(cx, cy, rx, ry), 0xB88410);
    c.fillGradient(Shape::ellipse(cx, cy, rx * 0.82, ry * 0.72), 0xFFE680, 0xE0A818);
}

// The shop's coins: stacks + 1 piles of coins, the piles rising towards the middle, on a picture
// 60 + 40 * stacks wide and 110 high.
rt::BitmapData bankCoins(int stacks) {
    const int width = 60 + 40 * stacks;
    Canvas c(width, 110);
    for (int s = 0; s <= stacks; ++s) {
        const int fromMiddle = std::abs(2 * s - stacks);
        const int coins = std::min(11, std::max(1, 2 + stacks * 2 - fromMiddle * 2));
        const double cx = 30 + 40.0 * s;
        for (int i = 0; i < coins; ++i)
            sideCoin(c, cx, 94 - 7.0 * i, 26);
    }
    return c.toBitmap();
}

rt::BitmapData bankIconCoins() {
    Canvas c(64, 64);
    for (int i = 0; i < 4; ++i)
        sideCoin(c, 32, 50 - 9.0 * i, 26);
    return c.toBitmap();
}

// A price point's card, cut on the grid (27, 19, 5, 21): a brown rim round a warm face.
rt::BitmapData bankBackground() {
    Canvas c(64, 64);
    c.fill(Shape::roundedRect(0, 0, 64, 64, 16), 0xA8662A);
    c.fillGradient(Shape::roundedRect(5, 5, 54, 54, 12), 0xFFF4DC, 0xF6DDAE);
    return c.toBitmap();
}

// A price point's band, cut on the grid (56, 0, 9, 75): it stretches across only. The band leaves
// 12 clear pixels at each end, so that it overhangs its tile by 8 and stays inside the shop's grid.
rt::BitmapData bankSticker(std::uint32_t rim, std::uint32_t top, std::uint32_t bottom) {
    Canvas c(121, 75);
    c.fill(Shape::roundedRect(12, 6, 97, 63, 10), rim);
    c.fillGradient(Shape::roundedRect(16, 10, 89, 55, 8), top, bottom);
    c.fill(Shape::roundedRect(22, 13, 77, 10, 5), 0xFFFFFF, 0.25);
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

// The power skins' death animations, each as long as its releases need; the butterfly takes off,
// flies and lands by kind.
const std::vector<std::pair<std::string, std::vector<std::pair<std::string, double>>>>& powerSkeletons() {
    static const std::vector<std::pair<std::string, std::vector<std::pair<std::string, double>>>> skeletons{
        {"knife", {{"anim", 0.6}}},
        {"double_knife", {{"anim", 0.6}}},
        {"teapot", {{"anim", 0.9}}},
        {"chocolate_pot", {{"anim_trail", 0.9}}},
        {"double_teapot", {{"anim", 1.1}}},
        {"teapot_knife_vertical", {{"anim", 1.1}}},
        {"teapot_knife_horizontale", {{"anim", 1.1}}},
        {"cupcake", {{"anim_simple", 1.2}, {"anim_double", 1.2}}},
        {"butterfly",
         {{"start_normal", 0.4},
          {"start_knife", 0.4},
          {"start_teapot", 0.4},
          {"fly_normal", 0.5},
          {"fly_knife", 0.5},
          {"fly_teapot", 0.5},
          {"end_normal", 0.4},
          {"end_knife_h", 0.4},
          {"end_knife_v", 0.4},
          {"end_teapot", 0.6}}}};
    return skeletons;
}

// The power skins' pictures, drawn for 128-pixel cells, and their size.
constexpr int POWER_PIECE = 112;

// A knife standing on its handle, its point up, centred on (cx, cy), length long.
void drawKnife(Canvas& c, double cx, double cy, double length, double turn) {
    const double w = length * 0.16;
    const auto at = [&](double x, double y) {
        return rt::Point{cx + x * std::cos(turn) - y * std::sin(turn), cy + x * std::sin(turn) + y * std::cos(turn)};
    };
    const double top = -length / 2, guard = length * 0.12, bottom = length / 2;
    c.fill(Shape::polygon(
               {at(-w / 2, guard), at(-w / 2, top + w), at(0, top), at(w / 2, top + w * 0.6), at(w / 2, guard)}),
           0x6A7480);
    c.fill(Shape::polygon({at(-w / 2 + 3, guard - 2), at(-w / 2 + 3, top + w + 2), at(0, top + 5),
                           at(w / 2 - 3, top + w * 0.6 + 2), at(w / 2 - 3, guard - 2)}),
           0xE4EAF2);
    c.fill(Shape::polygon({at(-w, guard), at(w, guard), at(w, guard + 6), at(-w, guard + 6)}), 0x3A3A44);
    c.fill(Shape::polygon(
               {at(-w * 0.55, guard + 6), at(w * 0.55, guard + 6), at(w * 0.55, bottom), at(-w * 0.55, bottom)}),
           0x7A4A22);
    c.fill(Shape::polygon({at(-w * 0.25, guard + 10), at(w * 0.05, guard + 10), at(w * 0.05, bottom - 4),
                           at(-w * 0.25, bottom - 4)}),
           0xB07A48);
}

void drawTeapot(Canvas& c, double cx, double cy, double r, std::uint32_t color) {
    c.fill(Shape::polygon({{cx + r * 0.7, cy},
                           {cx + r * 1.45, cy - r * 0.7},
                           {cx + r * 1.55, cy - r * 0.6},
                           {cx + r * 0.9, cy + r * 0.35}}),
           darker(color, 0.8));
    c.fill(Shape::ellipse(cx - r * 0.95, cy, r * 0.35, r * 0.45), darker(color, 0.6));
    c.fill(Shape::ellipse(cx, cy + r * 0.1, r, r * 0.8), darker(color, 0.6));
    c.fillGradient(Shape::ellipse(cx, cy + r * 0.1, r * 0.9, r * 0.7), colorOf("teapot", 0.85), color);
    c.fill(Shape::ellipse(cx, cy - r * 0.65, r * 0.55, r * 0.18), darker(color, 0.6));
    c.fill(Shape::circle(cx, cy - r * 0.85, r * 0.14), 0xE8C04A);
    c.fill(Shape::ellipse(cx - r * 0.35, cy - r * 0.1, r * 0.22, r * 0.12), 0xFFFFFF, 0.6);
}

// The picture of a power skin's skeleton by its name.
rt::BitmapData powerPicture(const std::string& name) {
    constexpr double S = POWER_PIECE, M = S / 2;
    Canvas c(POWER_PIECE, POWER_PIECE);
    if (name == "knife") {
        drawKnife(c, M, M, S * 0.92, 0);
    } else if (name == "double_knife") {
        drawKnife(c, M, M, S * 0.92, kPi / 4);
        drawKnife(c, M, M, S * 0.92, -kPi / 4);
    } else if (name == "teapot") {
        drawTeapot(c, M - 4, M + 6, S * 0.3, 0x3A7AD8);
    } else if (name == "double_teapot") {
        drawTeapot(c, M - 26, M + 14, S * 0.2, 0xD84A6A);
        drawTeapot(c, M + 18, M - 12, S * 0.2, 0x3A7AD8);
    } else if (name == "teapot_knife_vertical" || name == "teapot_knife_horizontale") {
        drawKnife(c, M, M, S * 0.95, name == "teapot_knife_vertical" ? 0 : kPi / 2);
        drawTeapot(c, M - 4, M + 8, S * 0.24, 0x3AA86A);
    } else if (name == "cupcake") {
        c.fill(Shape::polygon({{M - 30, M + 4}, {M + 30, M + 4}, {M + 22, M + 44}, {M - 22, M + 44}}), 0xC8406A);
        for (int i = 0; i < 5; ++i)
            c.fillPixels(static_cast<int>(M - 22 + i * 10), static_cast<int>(M + 8), 3, 34, 0xF07898);
        c.fill(Shape::ellipse(M, M, 38, 20), 0xF6E0EA);
        c.fill(Shape::ellipse(M, M - 16, 28, 16), 0xFFF2F6);
        c.fill(Shape::ellipse(M, M - 30, 16, 11), 0xFFFFFF);
        for (const auto& [x, y, color] : {std::tuple{-20.0, -4.0, 0x4AB0F0u}, std::tuple{14.0, -10.0, 0xF0D04Au},
                                          std::tuple{-4.0, -22.0, 0x6AD06Au}, std::tuple{20.0, 4.0, 0xF05A5Au}})
            c.fill(Shape::ellipse(M + x, M + y, 4, 2), color);
        c.fill(Shape::circle(M + 2, M - 44, 9), 0xD0202A);
        c.fill(Shape::circle(M - 1, M - 47, 3), 0xFFFFFF, 0.7);
    } else if (name == "chocolate_pot") {
        c.fill(Shape::roundedRect(M - 34, M - 20, 68, 60, 14), 0x4A2A14);
        c.fillGradient(Shape::roundedRect(M - 30, M - 16, 60, 52, 12), 0x8A5A34, 0x5A3418);
        c.fill(Shape::ellipse(M, M - 20, 36, 10), 0x3A1E0C);
        c.fill(Shape::ellipse(M, M - 20, 30, 7), 0x6B3A1E);
        c.fill(Shape::roundedRect(M - 18, M - 20, 10, 26, 5), 0x6B3A1E);
        c.fill(Shape::roundedRect(M + 8, M - 20, 10, 18, 5), 0x6B3A1E);
    } else if (name == "butterfly") {
        for (const double side : {-1.0, 1.0}) {
            c.fill(Shape::ellipse(M + side * 24, M - 14, 24, 28), 0xB84A10);
            c.fillGradient(Shape::ellipse(M + side * 24, M - 14, 20, 24), 0xFFC040, 0xF07A1A);
            c.fill(Shape::ellipse(M + side * 18, M + 22, 16, 18), 0xB84A10);
            c.fillGradient(Shape::ellipse(M + side * 18, M + 22, 13, 15), 0xFFD060, 0xF09A2A);
            c.fill(Shape::circle(M + side * 28, M - 20, 6), 0xFFFFFF, 0.8);
        }
        c.fill(Shape::roundedRect(M - 5, M - 30, 10, 62, 5), 0x2A1A10);
        c.fill(Shape::circle(M, M - 34, 7), 0x2A1A10);
    } else {
        return token(name, 0, POWER_PIECE);
    }
    return c.toBitmap();
}

// A power skin's skeleton: its picture breathes on "idle"; each death swells, turns a little and
// fades out over its length; the butterfly rises on "start_", beats its wings on "fly_" and lands
// and fades on "end_".
std::string powerSkeleton(const std::vector<std::pair<std::string, double>>& animations) {
    Json doc;
    doc["version"] = 1;
    doc["bones"] = Json::array({Json{{"name", "root"}}, Json{{"name", "piece"}, {"parent", "root"}}});
    doc["slots"] = Json::array({Json{{"name", "piece"}, {"bone", "piece"}, {"attachment", "piece"}}});
    doc["skins"] = Json{{"default", Json{{"piece", Json{{"piece", region("piece", 0, 0, POWER_PIECE, POWER_PIECE)}}}}}};
    const auto color = [](double time, const char* rgba) { return Json{{"time", time}, {"color", rgba}}; };
    Json list = Json::array();
    Json idle{{"name", "idle"}, {"duration", 1.2}};
    idle["bones"] = Json{
        {"piece", Json{{"scale", Json::array({scaleKey(0, 1, 1), scaleKey(0.6, 1.04, 0.96), scaleKey(1.2, 1, 1)})}}}};
    list.push_back(idle);
    for (const auto& [name, seconds] : animations) {
        Json anim{{"name", name}, {"duration", seconds}};
        if (name.rfind("fly_", 0) == 0) {
            anim["bones"] = Json{{"piece", Json{{"scale", Json::array({scaleKey(0, 1, 1), scaleKey(seconds / 2, 0.5, 1),
                                                                       scaleKey(seconds, 1, 1)})}}}};
        } else if (name.rfind("start_", 0) == 0) {
            anim["bones"] =
                Json{{"piece", Json{{"scale", Json::array({scaleKey(0, 1, 1), scaleKey(seconds, 1.2, 1.2)})},
                                    {"translate", Json::array({Json{{"time", 0}, {"x", 0}, {"y", 0}},
                                                               Json{{"time", seconds}, {"x", 0}, {"y", -20}}})}}}};
        } else {
            anim["bones"] =
                Json{{"piece", Json{{"scale", Json::array({scaleKey(0, 1, 1), scaleKey(seconds * 0.4, 1.35, 1.35),
                                                           scaleKey(seconds, 1.7, 1.7)})},
                                    {"rotate", Json::array({key(0, "angle", 0), key(seconds * 0.4, "angle", 12),
                                                            key(seconds, "angle", -8)})}}}};
            anim["slots"] =
                Json{{"piece", Json{{"color", Json::array({color(0, "ffffffff"), color(seconds * 0.5, "ffffffff"),
                                                           color(seconds, "ffffff00")})}}}};
        }
        list.push_back(anim);
    }
    doc["animations"] = list;
    return doc.dump(2) + "\n";
}

// The board's overlays of the gem skins, drawn for 128-pixel cells: the hint's glow, the two
// rings of a gem about to be hit, five light streaks whose pivot is their left middle, and the
// stopwatch of a ticking gem.
void addGemOverlays(AtlasBuilder& grid) {
    {
        Canvas c(CELL, CELL);
        c.fill(Shape::roundedRect(2, 2, CELL - 4, CELL - 4, 26), 0xFFF6C8, 0.35);
        c.fill(Shape::roundedRect(10, 10, CELL - 20, CELL - 20, 20), 0xFFFFFF, 0.45);
        grid.add("grid/cell_highlight", c.toBitmap());
    }
    {
        Canvas c(64, 64);
        c.fill(Shape::circle(32, 32, 30), 0xFF5A3A, 0.8);
        c.fill(Shape::circle(32, 32, 8), 0xFFE0A0, 0.9);
        grid.add("grid/cell_target_interior", c.toBitmap());
    }
    {
        Canvas c(64, 64);
        const int n = 16;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * kPi * i / n;
            c.fill(Shape::circle(32 + 28 * std::cos(a), 32 + 28 * std::sin(a), 3), 0xFF3A2A, 0.9);
        }
        grid.add("grid/cell_target_exterior", c.toBitmap());
    }
    const std::array<std::uint32_t, 5> streaks{0xFFF2A0, 0xA0E8FF, 0xFFB0E0, 0xB8FFB0, 0xFFFFFF};
    for (std::size_t i = 0; i < streaks.size(); ++i) {
        const int length = 96 + static_cast<int>(i) * 8;
        Canvas c(length, 16);
        c.fill(
            Shape::polygon({{0, 8}, {length * 0.2, 2}, {double(length), 7}, {double(length), 9}, {length * 0.2, 14}}),
            streaks[i], 0.9);
        grid.add("grid/particle_" + std::to_string(i + 1), c.toBitmap());
    }
    {
        Canvas c(60, 64);
        c.fill(Shape::roundedRect(24, 0, 12, 8, 2), 0x5A5A6A);
        c.fill(Shape::circle(30, 36, 27), 0x4A4A5A);
        c.fillGradient(Shape::circle(30, 36, 23), 0xFFFFFF, 0xDDE4F0);
        grid.add("grid/timer_2", c.toBitmap());
    }
}

// The ordinary and obstacle gems' pictures, drawn for 128-pixel cells: a fruit per colour, the
// two flans the jellies hold, the any-colour gem, the acorn, the honey, the box that never breaks,
// and the crate's back and front for a block of 2 x 2 cells.
void addObstaclePictures(AtlasBuilder& grid) {
    const struct {
        const char* name;
        std::uint32_t light, dark;
    } fruits[] = {{"gem_raspberry", 0xFF7AA8, 0xC0205A},    {"gem_blueberry", 0x8AA8FF, 0x2A3AB0},
                  {"gem_strawberry_3", 0xFF6A5A, 0xC01A1A}, {"gem_apricot", 0xFFC070, 0xE0702A},
                  {"gem_banana", 0xFFF08A, 0xE0B81A},       {"gem_raisin_2", 0xC88AE8, 0x6A2A9A},
                  {"gem_apple_4", 0xA8F08A, 0x3A9A2A}};
    for (const auto& fruit : fruits) {
        Canvas c(CELL, CELL);
        c.fill(Shape::circle(64, 68, 50), darker(fruit.dark, 0.7));
        c.fillGradient(Shape::circle(64, 68, 46), fruit.light, fruit.dark);
        c.fill(Shape::ellipse(48, 50, 14, 9), 0xFFFFFF, 0.55);
        c.fill(Shape::ellipse(76, 18, 14, 7), 0x3A8A2A);
        grid.add(std::string("grid/") + fruit.name, c.toBitmap());
    }
    for (const auto& [name, light, dark] :
         {std::tuple{"gem_flan_purple", 0xE0B8FF, 0x8A4AC0}, std::tuple{"gem_flan_yellow", 0xFFF0A0, 0xE0A020}}) {
        Canvas c(CELL, CELL);
        c.fill(Shape::polygon({{30, 30}, {98, 30}, {114, 104}, {14, 104}}), darker(dark, 0.7));
        c.fillGradient(Shape::polygon({{34, 34}, {94, 34}, {108, 100}, {20, 100}}), light, dark);
        c.fill(Shape::ellipse(64, 34, 30, 8), 0x6A3A1A);
        grid.add(std::string("grid/") + name, c.toBitmap());
    }
    {
        Canvas c(CELL, CELL);
        c.fill(Shape::circle(64, 64, 48), 0x8A8A9A);
        c.fillGradient(Shape::circle(64, 64, 44), 0xFFFFFF, 0xB8B8C8);
        c.fill(Shape::circle(64, 64, 14), 0x8A8A9A, 0.6);
        grid.add("grid/gem_any", c.toBitmap());
    }
    {
        Canvas c(CELL, CELL);
        c.fillGradient(Shape::ellipse(64, 74, 36, 42), 0xD8984A, 0x8A4A1A);
        c.fill(Shape::ellipse(64, 40, 44, 20), 0x5A3414);
        c.fill(Shape::roundedRect(60, 12, 8, 18, 3), 0x5A3414);
        grid.add("grid/gem_acorn", c.toBitmap());
    }
    {
        Canvas c(CELL, CELL);
        c.fill(Shape::roundedRect(6, 6, CELL - 12, CELL - 12, 30), 0xB8701A, 0.9);
        c.fillGradient(Shape::roundedRect(12, 12, CELL - 24, CELL - 24, 26), 0xFFD860, 0xE09A20);
        c.fill(Shape::ellipse(44, 40, 18, 10), 0xFFFFFF, 0.45);
        grid.add("grid/honey", c.toBitmap());
    }
    {
        Canvas c(CELL, CELL);
        c.fill(Shape::roundedRect(4, 4, CELL - 8, CELL - 8, 12), 0x4A4A5A);
        c.fillGradient(Shape::roundedRect(10, 10, CELL - 20, CELL - 20, 8), 0xB8BCC8, 0x7A7E8A);
        for (const auto& [x, y] : {std::pair{22, 22}, std::pair{106, 22}, std::pair{22, 106}, std::pair{106, 106}})
            c.fill(Shape::circle(x, y, 6), 0x4A4A5A);
        grid.add("grid/box_invincible", c.toBitmap());
    }
    {
        Canvas back(2 * CELL, 2 * CELL);
        back.fill(Shape::roundedRect(4, 4, 2 * CELL - 8, 2 * CELL - 8, 16), 0x5A3414);
        back.fillGradient(Shape::roundedRect(14, 14, 2 * CELL - 28, 2 * CELL - 28, 10), 0xB07A40, 0x7A4A20);
        grid.add("grid/crate_back_2", back.toBitmap());
        Canvas front(2 * CELL, 2 * CELL);
        for (const auto& bar :
             {Shape::roundedRect(0, 0, 2 * CELL, 22, 8), Shape::roundedRect(0, 2 * CELL - 22, 2 * CELL, 22, 8),
              Shape::roundedRect(0, 0, 22, 2 * CELL, 8), Shape::roundedRect(2 * CELL - 22, 0, 22, 2 * CELL, 8)})
            front.fillGradient(bar, 0xD8A060, 0x8A5A2A);
        grid.add("grid/crate_front_2", front.toBitmap());
    }
}

// The bar behind the game screen's HUD: a wooden board whose column at x 230 stretches.
rt::BitmapData headerBar() {
    Canvas c(483, 244);
    c.fill(Shape::roundedRect(0, 0, 483, 244, 36), 0x5A3414);
    c.fillGradient(Shape::roundedRect(8, 8, 467, 228, 30), 0xC8925A, 0x8A5A2A);
    c.fill(Shape::roundedRect(20, 20, 443, 30, 14), 0xFFFFFF, 0.18);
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

    AtlasBuilder main(2048);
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
    // Large enough to hold the lives count over it.
    main.add("icon_life", heart(110));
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
    for (const std::string& type : boosterTypes()) {
        const auto at = std::find(boosterTypes().begin(), boosterTypes().end(), type);
        main.add("icon_booster_" + type, type == "lives"
                                             ? heart(110)
                                             : token(type, static_cast<std::size_t>(at - boosterTypes().begin()), 110));
    }
    addEditionSkins(main);
    main.add("game_header_background", headerBar());
    main.add("dialogue_background", dialogueBody());
    main.add("dialogue_name_background", dialogueNamePlate());
    main.add("dialog_inset_click_background", plainPanel(0xB89A70, 0xFFF6E4, 0xEEDFC4));
    main.add("task_reward", giftPicture());
    main.add("bank_background", bankBackground());
    for (int stacks = 0; stacks < 5; ++stacks)
        main.add("bank_coins_" + std::to_string(stacks), bankCoins(stacks));
    main.add("bank_icon_coins", bankIconCoins());
    main.add("bank_sticker_background_blue", bankSticker(0x0B3F78, 0x5AB0FF, 0x1E6AD0));
    main.add("bank_sticker_background_pink", bankSticker(0x7A1A40, 0xFF8AC0, 0xD83A78));
    addAtlas(files, "SD/main", main);
    addSplash(files);
    addExport(files, "SD/animations/gift_round/skeleton",
              {{{"box", 64, 56, 0, -28}, plainPanel(0x7A1020, 0xF05060, 0xB02030)},
               {{"ribbon", 20, 64, 0, -30},
                [] {
                    Canvas c(20, 64);
                    c.fillGradient(Shape::roundedRect(0, 0, 20, 64, 4), 0xFFE680, 0xE0A818);
                    return c.toBitmap();
                }()}},
              false, {"idle", "open", "idle_open", "end"});

    AtlasBuilder characterAtlas(1024);
    for (std::size_t i = 0; i < characters().size(); ++i)
        addCharacter(characterAtlas, characters()[i], i);
    addAtlas(files, "SD/characters", characterAtlas);
    for (const std::string& id : characters())
        files["SD/characters/" + id + "/skeleton.json"] = bytesOf(characterSkeleton(id));

    // The dialogues' portraits: character + "_" + expression for every participant code.
    AtlasBuilder dialogues(4096);
    const auto& ids = match3::DataCharacters::ALL();
    for (const std::string& code : match3::DataCharacters::EXPRESSIONS_FULL_LIST()) {
        const std::size_t cut = code.find('_');
        const std::string id = code.substr(0, cut);
        const auto at = static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
        dialogues.add(code, portrait(id, at, code.substr(cut + 1)));
    }
    addAtlas(files, "SD/dialogues", dialogues);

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
    addGemOverlays(grid);
    addObstaclePictures(grid);
    for (std::size_t i = 0; i < gridAnimations().size(); ++i) {
        const std::string& name = gridAnimations()[i];
        const bool power = std::any_of(powerSkeletons().begin(), powerSkeletons().end(),
                                       [&name](const auto& entry) { return entry.first == name; });
        grid.add("grid_split/" + name + "/piece", power ? powerPicture(name) : token(name, i, 56));
    }
    addAtlas(files, "SD/game/grid", grid);
    // The layers rest on "idle_" + lives and play "anim_" + the life they lose; the obstacles below.
    const std::map<std::string, std::vector<std::pair<std::string, double>>> layerAnimations{
        {"ice",
         {{"idle_0", 1},
          {"idle_1", 1},
          {"idle_2", 1},
          {"idle_3", 1},
          {"anim_1", 0.4},
          {"anim_2", 0.4},
          {"anim_3", 0.4}}},
        {"waffle", {{"idle_1", 1}, {"idle_2", 1}, {"idle_3", 1}}},
        // The obstacles rest on their poses and play their hits and breaking.
        {"boxes",
         {{"idle#1", 1},
          {"idle#2", 1},
          {"idle#3", 1},
          {"idle#4", 1},
          {"idle#5", 1},
          {"anim#1", 0.5},
          {"anim#2", 0.4},
          {"anim#3", 0.4},
          {"anim#4", 0.4},
          {"anim#5", 0.4}}},
        {"jelly",
         {{"idle_green_1", 1},
          {"idle_green_1_pickup", 1},
          {"idle_green_2", 1},
          {"idle_green_3", 1},
          {"idle_red_1", 1},
          {"idle_red_1_pickup", 1},
          {"idle_red_2", 1},
          {"idle_red_3", 1},
          {"anim_green_peel", 0.4},
          {"anim_red_peel", 0.4},
          {"anim_green", 0.5},
          {"anim_red", 0.5}}},
        {"tupperware", {{"idle_green", 1}, {"idle_red", 1}, {"anim_green", 0.5}, {"anim_red", 0.5}}},
        {"snail", {{"surprised", 0.6}}},
        {"gift", {{"open", 0.6}, {"end", 0.3}}}};
    for (const std::string& name : gridAnimations()) {
        const auto more = layerAnimations.find(name);
        const auto power = std::find_if(powerSkeletons().begin(), powerSkeletons().end(),
                                        [&name](const auto& entry) { return entry.first == name; });
        if (power != powerSkeletons().end()) {
            files["SD/game/skeletal/grid/" + name + "/skeleton.json"] = bytesOf(powerSkeleton(power->second));
            continue;
        }
        files["SD/game/skeletal/grid/" + name + "/skeleton.json"] = bytesOf(
            partSkeleton({{"piece", 56, 56, 0, 0}}, false, {"idle", "anim"},
                         more == layerAnimations.end() ? std::vector<std::pair<std::string, double>>{} : more->second));
    }
    files["SD/game/background.png"] =
        rt::BitmapCodec::encodePng(backdrop(270, 480, 0x3A4A7A, 0x1A2340, 0x5A6AA0, 14, 7));

    AtlasBuilder boosters(256);
    for (std::size_t i = 0; i < boosterAnimations().size(); ++i)
        boosters.add("boosters_split/" + boosterAnimations()[i] + "/piece", token(boosterAnimations()[i], i + 2, 64));
    addAtlas(files, "SD/game/boosters", boosters);
    // The selector's loops (one cell, a column, a row), and each flying booster's hit and its
    // "hide": the rolling pin's hit outlasts its 0.2 s head start, the knife's its 0.7 s.
    const std::map<std::string, std::vector<std::pair<std::string, double>>> boosterMoves{
        {"crosshair", {{"target_mono", 0.8}, {"target_vertical", 0.8}, {"target_horizontal", 0.8}}},
        {"fork", {{"hit", 0.6}, {"hide", 0.5}}},
        {"rolling_pin", {{"hit", 0.8}, {"hide", 0.5}}},
        {"butcher_knife", {{"hit_h", 1.2}, {"hide", 0.5}}},
    };
    for (const std::string& name : boosterAnimations())
        files["SD/game/skeletal/boosters/" + name + "/skeleton.json"] =
            bytesOf(partSkeleton({{"piece", 64, 64, 0, 0}}, false, {"idle", "anim"}, boosterMoves.at(name)));
    for (std::size_t i = 0; i < boosterTypes().size(); ++i) {
        const std::string& type = boosterTypes()[i];
        files["SD/boosters/booster_" + type + ".png"] =
            rt::BitmapCodec::encodePng(type == "lives" ? heart(360) : token(type, i, 360));
    }

    files["SD/track/backgrounds/clouds.png"] =
        rt::BitmapCodec::encodePng(backdrop(512, 256, 0xBFE4FF, 0xEAF6FF, 0xFFFFFF, 18, 3));
    // Each picture is a box of the size and tip the asset table gives the file.
    struct Box {
        int w, h, tX, tY;
        std::uint32_t color;
    };
    const std::map<std::string, Box> boxes{
        {"bakery", {120, 120, 0, -10, 0xE0A060}}, {"bakery_broken", {120, 120, 0, -10, 0x9A7A60}},
        {"boat", {160, 90, -12, -8, 0x4A80C0}},   {"boat_painted", {160, 90, -12, -8, 0xE06A4A}},
        {"crate", {48, 44, 2, -4, 0xB08050}},     {"lamp", {32, 100, 0, 0, 0xE8D070}},
        {"path", {200, 60, 0, 0, 0xC8B088}},      {"pier", {220, 70, 0, -6, 0x8A6A4A}},
        {"stall", {100, 90, 4, -6, 0xD05A7A}},    {"tree", {80, 120, 0, 0, 0x3A9A4A}},
        {"well", {70, 90, 0, 0, 0x8A90A0}}};
    std::map<std::string, rt::BitmapData> pictures;
    for (const auto& [name, box] : boxes)
        pictures[name] = isoBox(box.w, box.h, box.tX, box.tY, box.color);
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
        // The zone's tile count, in whole numbers as the game counts them.
        const unsigned tiles = static_cast<unsigned>((std::uint64_t(zone.height) * 1024 + 1468799) / 1468800);
        const rt::BitmapData painting =
            backdrop(1024, int(tiles * 1024), zone.top, zone.bottom, zone.spots, int(40 * tiles), 11);
        for (unsigned i = 0; i < tiles; ++i)
            files[std::string("SD/track/backgrounds/zone_") + zone.id + "_background_" + std::to_string(i) + ".png"] =
                rt::BitmapCodec::encodePng(cutTile(painting, i, 1024));
    }
    // The animations the story's steps name: the fountain's "splash" (its jet shoots up) and
    // "party", the lighthouse's "light" (its lamp swells).
    addExport(files, "SD/track/skeletal/fountain/skeleton",
              {{{"basin", 120, 50, 0, -25}, fountainBasin()}, {{"jet", 30, 60, 0, -70}, fountainJet()}}, true,
              {"idle", "anim", "party"}, {{"splash", "jet", 1.2, 1.3, 2.4}});
    addExport(files, "SD/track/skeletal/lighthouse/skeleton",
              {{{"tower", 60, 200, 0, -100}, lighthouseTower()}, {{"light", 50, 44, 0, -220}, lighthouseLight()}}, true,
              {"idle", "anim"}, {{"light", "light", 1.6, 1.8, 1.8}});
    addExport(files, "SD/track/skeletal/hero/skeleton",
              {{{"body", 60, 80, 0, -40}, characterBody("hero", 0)}, {{"head", 48, 48, 0, -100}, characterHead()}},
              true);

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
        editor.add("tile_iso_big", editorGridTile());
        addAtlas(files, "SD/editor/editor", editor);
        files["SD/editor/" + std::string(EDITOR_FONT) + ".fnt"] = bytesOf(baked.xml);
    }
    return files;
}

const std::vector<GamePack::DeathAnimation>& GamePack::deathAnimations() {
    static const std::vector<DeathAnimation> deaths{
        {"knife", "anim", 0.6},          {"double_knife", "anim", 0.6},
        {"teapot", "anim", 0.9},         {"chocolate_pot", "anim_trail", 0.9},
        {"double_teapot", "anim", 1.1},  {"teapot_knife_vertical", "anim", 1.1},
        {"cupcake", "anim_simple", 1.2}, {"cupcake", "anim_double", 1.2}};
    return deaths;
}

std::vector<std::string> GamePack::shortDeaths(const std::filesystem::path& folder) {
    std::vector<std::string> lines;
    for (const DeathAnimation& death : deathAnimations()) {
        const std::filesystem::path path = folder / "SD/game/skeletal/grid" / death.skeleton / "skeleton.json";
        const std::string where = death.skeleton + " \"" + death.animation + "\"";
        std::ifstream in(path);
        Json doc = in ? Json::parse(in, nullptr, false) : Json();
        if (!doc.is_object() || !doc.contains("animations") || !doc["animations"].is_array()) {
            lines.push_back(where + ": no readable skeleton at " + path.string());
            continue;
        }
        double length = -1;
        for (const Json& animation : doc["animations"])
            if (animation.is_object() && animation.value("name", "") == death.animation &&
                animation.contains("duration") && animation["duration"].is_number())
                length = animation["duration"].get<double>();
        if (length < 0)
            lines.push_back(where + ": missing");
        else if (length < death.least - 1e-9) {
            std::ostringstream line;
            line << where << " lasts " << length << " s, shorter than its last release (" << death.least << " s)";
            lines.push_back(line.str());
        }
    }
    return lines;
}

} // namespace assetgen
