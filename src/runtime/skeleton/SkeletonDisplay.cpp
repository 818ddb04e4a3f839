/*
 * Shows an animated skeleton as a display object. Each tick advances the animation state, poses
 * the skeleton from it and recomputes the world matrices; drawing and measuring then read those
 * matrices through one shared walk over the slots. That walk refills a single scratch buffer for
 * each part, so the vertices it passes on are valid only during the callback. A juggler reaches
 * the display through a handle that refers to it weakly and so does not keep it alive.
 */
#include "runtime/skeleton/SkeletonDisplay.h"

#include "runtime/display/Painter.h"
#include "runtime/display/Texture.h"
#include "runtime/loop/Loop.h"
#include "runtime/skeleton/MeshAttachment.h"
#include "runtime/skeleton/RegionAttachment.h"
#include "runtime/tween/Juggler.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace rt {

// The juggler's handle on a display: advancing it advances the display while that lives. Taken
// off by killing it, so the display need not know whether the juggler still exists.
class SkeletonDisplay::Clock : public Animatable {
public:
    explicit Clock(std::weak_ptr<DisplayObject> display) : display_(std::move(display)) {}
    bool isComplete() const override { return display_.expired(); }
    double totalTime() const override { return std::numeric_limits<double>::infinity(); }
    void finish() override {}
    void rewind() override {}
    bool isRunning() const override { return !display_.expired(); }

protected:
    double step(double seconds) override {
        // The lock holds the display through the whole call, even if an animation listener drops
        // the last other reference to it.
        if (auto d = display_.lock())
            static_cast<SkeletonDisplay&>(*d).advanceTime(seconds);
        return 0;
    }

private:
    std::weak_ptr<DisplayObject> display_;
};

namespace {

std::shared_ptr<const MixTable> tableFor(const std::shared_ptr<const SkeletonData>& data,
                                         std::shared_ptr<const MixTable> mixes) {
    if (!mixes)
        return std::make_shared<MixTable>(data);
    // Compares identity, not content, because the table's keys are pointers to this data's
    // animations; a second load of the same document would match none of them.
    if (&mixes->data() != data.get())
        throw std::logic_error("SkeletonDisplay: the mix table is for other skeleton data");
    return mixes;
}

// Two triangles over the corners in the order computeVertices writes them: top-left, top-right,
// bottom-left, then top-right, bottom-right, bottom-left.
constexpr std::array<std::uint16_t, 6> kQuad = {0, 1, 2, 1, 3, 2};

} // namespace

// data is copied into the skeleton, not moved, because tableFor still needs it.
SkeletonDisplay::SkeletonDisplay(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const MixTable> mixes)
    : skeleton_(data), state_(tableFor(data, std::move(mixes))) {}

SkeletonDisplay::~SkeletonDisplay() {
    if (clock_)
        clock_->kill();
}

void SkeletonDisplay::advanceTime(double seconds) {
    if (isDisposed())
        return;
    // Each step feeds the next: the tracks' new times decide the pose, and the pose decides the
    // world matrices.
    state_.update(seconds);
    state_.apply(skeleton_);
    skeleton_.update(seconds);
    skeleton_.updateWorldTransform();
}

bool SkeletonDisplay::poseAt(std::string_view animation, double time) {
    const Animation* a = skeleton_.data().findAnimation(animation);
    if (!a)
        return false;
    // Clears what earlier posing left on bones and slots that this animation does not touch. The
    // tracks stay as they are, so a playing one poses over this on the next advance.
    skeleton_.setToSetupPose();
    a->apply(skeleton_, time, false);
    skeleton_.updateWorldTransform();
    return true;
}

void SkeletonDisplay::addToClock(Juggler* juggler) {
    // A display already on a clock stays there, even if another juggler is passed; call
    // removeFromClock first to move it.
    if (clock_ || isDisposed())
        return;
    std::weak_ptr<DisplayObject> self = weak_from_this();
    if (self.expired())
        throw std::logic_error("SkeletonDisplay.addToClock: the display must be held by a shared_ptr");
    Juggler& target = juggler ? *juggler : Loop::current().juggler();
    clock_ = std::make_shared<Clock>(std::move(self));
    target.add(clock_);
}

void SkeletonDisplay::removeFromClock() {
    if (!clock_)
        return;
    // Dropping the pointer alone would not stop the ticks while the juggler holds its own
    // reference, so the handle is killed first.
    clock_->kill();
    clock_.reset();
}

std::shared_ptr<Animatable> SkeletonDisplay::clockHandle() const {
    return clock_;
}

void SkeletonDisplay::dispose() {
    // Listeners are removed before the tracks are cleared, since clearing interrupts the current
    // entries and would otherwise call them during disposal.
    removeFromClock();
    state_.onEvent.removeAll();
    state_.onComplete.removeAll();
    state_.onInterrupt.removeAll();
    state_.clearTracks();
    DisplayObject::dispose();
}

// Calls fn once per visible region or mesh, in slot order, with vertices in the skeleton's space.
template <class F> void SkeletonDisplay::forEachPart(F fn) const {
    const SkeletonColor& tint = skeleton_.color;
    const std::vector<Bone>& bones = skeleton_.bones();
    for (const Slot& slot : skeleton_.slots()) {
        if (!slot.attachment)
            continue;
        const double alpha = tint.a * slot.color.a;
        // Written as a negation so that NaN is skipped too. Fully transparent slots therefore
        // count neither for drawing nor for bounds.
        if (!(alpha > 0))
            continue;
        const SkeletonColor c{tint.r * slot.color.r, tint.g * slot.color.g, tint.b * slot.color.b, alpha};
        const Matrix& world = bones[static_cast<std::size_t>(slot.data->bone)].world;
        const Texture* texture = nullptr;
        const std::uint16_t* indices = nullptr;
        std::size_t numIndices = 0;
        if (slot.attachment->kind() == Attachment::Kind::region) {
            const auto& region = static_cast<const RegionAttachment&>(*slot.attachment);
            std::array<MeshVertex, 4> quad;
            region.computeVertices(world, quad);
            scratch_.assign(quad.begin(), quad.end());
            texture = region.texture().get();
            indices = kQuad.data();
            numIndices = kQuad.size();
        } else if (slot.attachment->kind() == Attachment::Kind::mesh) {
            const auto& mesh = static_cast<const MeshAttachment&>(*slot.attachment);
            scratch_.resize(static_cast<std::size_t>(mesh.numVertices()));
            mesh.computeVertices(world, scratch_.data());
            texture = mesh.texture().get();
            indices = mesh.triangles.data();
            numIndices = mesh.triangles.size();
        } else {
            // Bounding boxes have no picture, so they do not widen the bounds either.
            continue;
        }
        const std::uint32_t rgb = c.rgb();
        for (MeshVertex& v : scratch_) {
            v.color = rgb;
            // Only the upper end needs a limit, as alpha is above 0 here: a tint of 2 on a slot of
            // 0.8 gives 1.6, stored as 1.
            v.alpha = static_cast<float>(c.a > 1 ? 1 : c.a);
        }
        fn(scratch_.data(), scratch_.size(), indices, numIndices, texture);
    }
}

void SkeletonDisplay::render(Painter& painter) {
    forEachPart([&](const MeshVertex* v, std::size_t n, const std::uint16_t* idx, std::size_t ni, const Texture* t) {
        painter.batchTriangles(v, n, idx, ni, t, TextureSmoothing::bilinear);
    });
}

Rectangle SkeletonDisplay::contentBounds(const Matrix& toTarget) const {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    forEachPart([&](const MeshVertex* v, std::size_t n, const std::uint16_t*, std::size_t, const Texture*) {
        for (std::size_t i = 0; i < n; ++i) {
            const Point p = toTarget.transform(v[i].x, v[i].y);
            // The first vertex seeds the box; starting from zeros would stretch it to the origin.
            // Vertices (10, 20) and (30, 50) give x 10, y 20, width 20, height 30.
            if (!any) {
                l = r = p.x;
                t = b = p.y;
                any = true;
            }
            l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
        }
    });
    if (!any)
        return DisplayObject::contentBounds(toTarget);
    return Rectangle{l, t, r - l, b - t};
}

// Tests the box around all visible parts, so a point in a gap between them is a hit as well.
bool SkeletonDisplay::containsPoint(const Point& local) const {
    return contentBounds(Matrix{}).contains(local);
}

} // namespace rt
