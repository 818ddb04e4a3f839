/*
 * Diagnostics that run against live objects and the current call stack. The release watch polls a
 * weak reference from a loop timer, while the outline drawing gathers display objects with a
 * signed depth, turns each depth into a shade, and appends thin quads to a single mesh. That mesh
 * goes into a named container on the stage, which is found again by its name on later calls, so no
 * state about it is kept here.
 */
#include "orvane/utils/DebugUtils.h"

#include "orvane/log/Log.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Mesh.h"
#include "runtime/display/Stage.h"
#include "runtime/loop/Loop.h"

#include <execinfo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace orvane {

namespace {
Log& logger() {
    static Log& log = Log::use(LogClass("orvane.utils.DebugUtils"));
    return log;
}

// True once the object is gone: logs and calls back.
// The colour blended per channel towards black (ancestors, negative levels) or white, by
// 1 - 2 / (|level| + 2): the level's own colour at 0, a third of the way at 1, half-way at 2.
std::uint32_t shade(std::uint32_t color, int level) {
    // The factor approaches 1 without reaching it, so far levels stay short of pure black or
    // white. For 0xFF0000, level 1 gives 0xFF5555 (0 + 255 / 3 = 85) and level -1 gives 0xAA0000
    // (255 * 2 / 3 = 170).
    const double f = 1 - 2.0 / (std::abs(level) + 2);
    std::uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double c = (color >> shift) & 0xFF;
        const double blended = level < 0 ? c * (1 - f) : c + (255 - c) * f;
        out |= static_cast<std::uint32_t>(std::lround(blended)) << shift;
    }
    return out;
}

// A 1-pixel line from a to b, as a quad of the mesh.
void line(rt::Mesh& mesh, rt::Point a, rt::Point b, std::uint32_t color) {
    const double length = rt::Point::distance(a, b);
    // A line without length has no direction, and the division below would yield NaN corners.
    if (length == 0)
        return;
    // Half a pixel along the normal, added on one side and subtracted on the other, makes the quad
    // one pixel thick. From (0, 0) to (10, 0) it spans y from -0.5 to 0.5.
    const double nx = -(b.y - a.y) / length * 0.5, ny = (b.x - a.x) / length * 0.5;
    const int first = mesh.numVertices();
    mesh.setNumVertices(first + 4);
    // The corners go in pairs, both ends of one long side and then both ends of the other, not
    // around the outline; addQuad receives them in that order.
    const rt::Point corners[] = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}};
    for (int i = 0; i < 4; ++i) {
        mesh.setVertexPosition(first + i, corners[i].x, corners[i].y);
        mesh.setVertexColor(first + i, color);
    }
    const auto v = static_cast<std::uint16_t>(first);
    mesh.addQuad(v, v + 1, v + 2, v + 3);
}

// The weak reference does not keep the object alive, so watching does not delay its release. A
// reference that never had an object also counts as expired.
bool released(const std::weak_ptr<const void>& o, const std::function<void()>& callback) {
    if (!o.expired())
        return false;
    logger().debug("object released");
    if (callback)
        callback();
    return true;
}
} // namespace

std::string DebugUtils::getMemoryHash(const void* o) {
    // Room for the "@", two hex digits per pointer byte and the terminator, with one byte to
    // spare. Address 0x1f becomes "@1f".
    char text[2 + 2 * sizeof(void*) + 1];
    std::snprintf(text, sizeof text, "@%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(o)));
    return text;
}

std::string DebugUtils::getStackTrace() {
    void* frames[64];
    // At most 64 frames are captured; the outer frames of a deeper stack are left out.
    const int n = backtrace(frames, 64);
    // The names come as one allocated block, so a single free releases them all. When that
    // allocation fails the pointer is null and each frame prints as "?".
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, n), &std::free);
    std::string out = "Error\n"; // the header line the frames follow
    for (int i = 0; i < n; ++i) {
        out += "\tat ";
        out += names ? names.get()[i] : "?";
        out += '\n';
    }
    // Drop the header and this function's own frame.
    std::size_t cut = 0;
    // Each pass moves the cut just past the next newline: first to 6, after "Error\n", then past
    // the first frame. With no frames the second search fails and the result is empty.
    for (int line = 0; line < 2 && cut != std::string::npos; ++line) {
        cut = out.find('\n', cut);
        if (cut != std::string::npos)
            ++cut;
    }
    return cut == std::string::npos ? std::string() : out.substr(cut);
}

void DebugUtils::scoutDeallocation(std::weak_ptr<const void> o, std::function<void()> callback, bool, double interval) {
    if (released(o, callback))
        return;
    auto& loop = rt::Loop::current();
    // The timer's callback needs its own id to cancel itself, but the id exists only once
    // setInterval has returned. The shared cell is captured first and filled in afterwards.
    auto id = std::make_shared<rt::TimerId>(0);
    *id = loop.setInterval(interval, [&loop, id, o = std::move(o), callback = std::move(callback)] {
        // Clearing the timer on the first true result keeps the callback from running again at the
        // next tick.
        if (released(o, callback))
            loop.clearTimer(*id);
    });
}

void DebugUtils::drawBounds(rt::DisplayObject& target, unsigned parents, unsigned children, std::uint32_t color,
                            bool clear) {
    rt::Stage* stage = target.stage();
    if (!stage)
        return;

    // Ancestors, farthest kept first; the target; then each level of descendants.
    std::vector<std::pair<rt::DisplayObject*, int>> objects;
    std::vector<rt::DisplayObject*> ancestors;
    for (auto* p = target.parent(); p && ancestors.size() < parents; p = p->parent())
        ancestors.push_back(p);
    // The ancestors were gathered nearest first, so walking backwards puts the farthest in front.
    // With two of them, index 1 gets level -2 and index 0, the direct parent, gets -1.
    for (std::size_t i = ancestors.size(); i-- > 0;)
        objects.emplace_back(ancestors[i], -static_cast<int>(i) - 1);
    objects.emplace_back(&target, 0);
    std::vector<rt::DisplayObject*> level{&target};
    for (unsigned depth = 1; depth <= children; ++depth) {
        std::vector<rt::DisplayObject*> next;
        for (auto* o : level)
            if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(o))
                for (const auto& child : container->children())
                    next.push_back(child.get());
        for (auto* o : next)
            objects.emplace_back(o, static_cast<int>(depth));
        level = std::move(next);
    }

    auto overlay = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(stage->getChildByName(OVERLAY_NAME));
    if (!overlay) {
        overlay = std::make_shared<rt::DisplayObjectContainer>();
        overlay->setName(OVERLAY_NAME);
        overlay->setTouchable(false);
    }
    stage->addChild(overlay); // on top of everything drawn since
    if (clear)
        overlay->removeChildren();

    auto mesh = std::make_shared<rt::Mesh>();
    for (const auto& [object, depth] : objects) {
        // When the stage itself is outlined with its children, the overlay turns up among them and
        // must not be outlined.
        if (object == overlay.get())
            continue;
        const std::uint32_t c = shade(color, depth);
        const rt::Rectangle b = object->getBounds(stage);
        double left = b.x, top = b.y, right = b.x + b.width, bottom = b.y + b.height;
        // Sides are compared before rounding, so only exactly shared edges move inward: a left
        // side at 20 on a parent's 20 is drawn at 21. Edges shared with the stage stay where they
        // are.
        if (const auto* parent = object->parent(); parent && parent != stage) {
            const rt::Rectangle p = parent->getBounds(stage);
            if (left == p.x)
                left += 1;
            if (top == p.y)
                top += 1;
            if (right == p.x + p.width)
                right -= 1;
            if (bottom == p.y + p.height)
                bottom -= 1;
        }
        left = std::round(left), top = std::round(top), right = std::round(right), bottom = std::round(bottom);
        line(*mesh, {left, top}, {right, top}, c);
        line(*mesh, {right, top}, {right, bottom}, c);
        line(*mesh, {right, bottom}, {left, bottom}, c);
        line(*mesh, {left, bottom}, {left, top}, c);

        // The origin is compared with the unshifted bounds, so a side moved inward above does not
        // by itself bring up the marker.
        const rt::Point origin = object->localToGlobal({0, 0});
        if (std::round(origin.x) != std::round(b.x) || std::round(origin.y) != std::round(b.y)) {
            const rt::Point o{std::round(origin.x), std::round(origin.y)};
            line(*mesh, o, {o.x + 10, o.y}, c);
            line(*mesh, {o.x + 10, o.y}, {o.x, o.y + 10}, c);
            line(*mesh, {o.x, o.y + 10}, o, c);
        }
        // The pivot is tested in the object's own coordinates and only then converted to the
        // stage, where the circle keeps its radius whatever the object's scale.
        if (object->pivotX() != 0 || object->pivotY() != 0) {
            const rt::Point pivot = object->localToGlobal({object->pivotX(), object->pivotY()});
            constexpr int kSegments = 16;
            for (int i = 0; i < kSegments; ++i) {
                // Sixteen chords of 22.5 degrees each; the last one ends at a full turn, which
                // closes the circle.
                const double a0 = 2 * std::numbers::pi * i / kSegments, a1 = 2 * std::numbers::pi * (i + 1) / kSegments;
                line(*mesh, {pivot.x + 2 * std::cos(a0), pivot.y + 2 * std::sin(a0)},
                     {pivot.x + 2 * std::cos(a1), pivot.y + 2 * std::sin(a1)}, c);
            }
        }
    }
    // Each call adds one mesh of its own, so without clearing, earlier outlines remain beside the
    // new ones.
    mesh->setTouchable(false);
    overlay->addChild(mesh);
}

} // namespace orvane
