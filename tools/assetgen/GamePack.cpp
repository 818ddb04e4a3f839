#include "assetgen/GamePack.h"

#include "assetgen/AtlasBuilder.h"
#include "assetgen/Canvas.h"
#include "assetgen/FontBaker.h"
#include "match3/model/story/DataCharacters.h"
#include "runtime/display/BitmapCodec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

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

// A skeleton of one bone per part under the root, with the named animations: those whose name
// starts with "idle" breathe, the others hop and turn (by default "idle" and "anim"); with
// variants also "wave#1" and "wave#2", leaning left and right.
std::string partSkeleton(const std::vector<Part>& parts, bool variants = false,
                         const std::vector<std::string>& animations = {"idle", "anim"}) {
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

// "idle_" + each of the character's expressions, and "win".
std::string characterSkeleton(const std::string& id) {
    std::vector<std::string> animations;
    const std::string prefix = id + "_";
    for (const std::string& code : match3::DataCharacters::EXPRESSIONS_FULL_LIST())
        if (code.rfind(prefix, 0) == 0)
            animations.push_back("idle_" + code.substr(prefix.size()));
    animations.emplace_back("win");
    return partSkeleton({{"body", 60, 80, 0, -40}, {"head", 48, 48, 0, -100}}, false, animations);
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
               const std::vector<std::string>& animations = {"idle", "anim"}) {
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
    files[path + ".json"] = bytesOf(partSkeleton(skeleton, variants, animations));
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

} // namespace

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
    main.add("icon_life", heart(64));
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
    main.add("dialogue_background", plainPanel(0x8A6A4A, 0xFFFDF6, 0xF4E8D2));
    main.add("dialogue_name_background", plainPanel(0x1E6A2A, 0x6AC05A, 0x2E8A3A));
    main.add("dialog_inset_click_background", plainPanel(0xB89A70, 0xFFF6E4, 0xEEDFC4));
    main.add("task_reward", giftPicture());
    addAtlas(files, "SD/main", main);
    addExport(files, "SD/animations/gift_round/skeleton",
              {{{"box", 64, 56, 0, -28}, plainPanel(0x7A1020, 0xF05060, 0xB02030)},
               {{"ribbon", 20, 64, 0, -30},
                [] {
                    Canvas c(20, 64);
                    c.fillGradient(Shape::roundedRect(0, 0, 20, 64, 4), 0xFFE680, 0xE0A818);
                    return c.toBitmap();
                }()}},
              false, {"idle", "open", "idle_open", "end"});

    AtlasBuilder characterAtlas(512);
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

    AtlasBuilder grid(512);
    for (std::size_t i = 0; i < gridAnimations().size(); ++i)
        grid.add("grid_split/" + gridAnimations()[i] + "/piece", token(gridAnimations()[i], i, 56));
    addAtlas(files, "SD/game/grid", grid);
    for (const std::string& name : gridAnimations())
        files["SD/game/skeletal/grid/" + name + "/skeleton.json"] = bytesOf(partSkeleton({{"piece", 56, 56, 0, 0}}));
    files["SD/game/background.png"] =
        rt::BitmapCodec::encodePng(backdrop(270, 480, 0x3A4A7A, 0x1A2340, 0x5A6AA0, 14, 7));

    AtlasBuilder boosters(256);
    for (std::size_t i = 0; i < boosterAnimations().size(); ++i)
        boosters.add("boosters_split/" + boosterAnimations()[i] + "/piece", token(boosterAnimations()[i], i + 2, 64));
    addAtlas(files, "SD/game/boosters", boosters);
    for (const std::string& name : boosterAnimations())
        files["SD/game/skeletal/boosters/" + name + "/skeleton.json"] =
            bytesOf(partSkeleton({{"piece", 64, 64, 0, 0}}));
    for (std::size_t i = 0; i < boosterTypes().size(); ++i) {
        const std::string& type = boosterTypes()[i];
        files["SD/boosters/booster_" + type + ".png"] =
            rt::BitmapCodec::encodePng(type == "lives" ? heart(128) : token(type, i, 360));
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
    addExport(files, "SD/track/skeletal/fountain/skeleton",
              {{{"basin", 120, 50, 0, -25}, fountainBasin()}, {{"jet", 30, 60, 0, -70}, fountainJet()}}, true);
    addExport(files, "SD/track/skeletal/lighthouse/skeleton",
              {{{"tower", 60, 200, 0, -100}, lighthouseTower()}, {{"light", 50, 44, 0, -220}, lighthouseLight()}},
              true);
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
        addAtlas(files, "SD/editor/editor", editor);
        files["SD/editor/" + std::string(EDITOR_FONT) + ".fnt"] = bytesOf(baked.xml);
    }
    return files;
}

} // namespace assetgen
