// One posed instance of skeleton data: bones and slots that animations move, world transforms
// computed from them, an overall tint, and the skin whose attachments slots show.
#pragma once
#include "runtime/skeleton/Bone.h"
#include "runtime/skeleton/SkeletonData.h"
#include "runtime/skeleton/Slot.h"
#include <memory>
#include <string_view>
#include <vector>

namespace rt {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Parents come before their children, so one pass suffices.
    void updateWorldTransform();

    // Seconds this skeleton has been advanced.
    void update(double seconds) { time_ += seconds; }
    double time() const { return time_; }

    // Multiplies every slot's tint.
    SkeletonColor color;

    // Looked up in the current skin, then in the default one; null when neither has it.
    const Attachment* getAttachment(int slot, std::string_view name) const;
    // An empty name shows nothing. Throws std::logic_error for a slot index out of range or a
    // name that no skin of the slot has.
    void setAttachment(int slot, std::string_view name);
    // Throws std::logic_error for an unknown skin; slots keep their attachments until re-posed.
    void setSkin(std::string_view name);
    const Skin* skin() const { return skin_; }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
    double time_ = 0;
};

} // namespace rt
