// A skeleton on the display list: it owns a posed skeleton and the animation state that moves
// it, draws its slots in order through the painter's batches, and advances only while it is on
// an animation clock (a juggler); off the clock its pose stays.
#pragma once
#include "runtime/display/DisplayObject.h"
#include "runtime/display/MeshVertex.h"
#include "runtime/skeleton/AnimationState.h"
#include "runtime/skeleton/Skeleton.h"
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace rt {

class Animatable;
class Juggler;

class SkeletonDisplay : public DisplayObject {
public:
    // Without a mix table, a new one for the data. Throws std::logic_error without data, or for a
    // table made for other data.
    explicit SkeletonDisplay(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const MixTable> mixes = nullptr);
    ~SkeletonDisplay() override;

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& state() { return state_; }
    const SkeletonData& data() const { return skeleton_.data(); }

    // Advances the state by the seconds, poses the skeleton from it and computes world transforms.
    void advanceTime(double seconds);
    // Poses the skeleton at a time of a named animation from the setup pose (no loop, no
    // events); false for a name the skeleton lacks.
    bool poseAt(std::string_view animation, double time);

    // Puts the display on the juggler (the current loop's when none is given) once, however often
    // asked; takes it off again. Throws std::logic_error for a display not held by a shared_ptr.
    void addToClock(Juggler* juggler = nullptr);
    void removeFromClock();
    bool isOnClock() const { return clock_ != nullptr; }
    // What the juggler holds while the display is on it.
    std::shared_ptr<Animatable> clockHandle() const;

    // Off the clock, tracks cleared without callbacks reaching their listeners.
    void dispose() override;
    void render(Painter& painter) override;
    bool containsPoint(const Point& local) const override;

protected:
    Rectangle contentBounds(const Matrix& toTarget) const override;

private:
    class Clock;
    // Calls fn(vertices, count, indices, indexCount, attachmentTexture) for every drawn slot.
    template <class F> void forEachPart(F fn) const;

    Skeleton skeleton_;
    AnimationState state_;
    std::shared_ptr<Clock> clock_;
    mutable std::vector<MeshVertex> scratch_;
};

} // namespace rt
