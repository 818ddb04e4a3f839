/*
 * Keeps the current pose of a skeleton beside the shared data it came from. Bones and slots point
 * into that data, which the skeleton keeps alive through its shared pointer. Changes to local
 * transforms show up in world matrices only after updateWorldTransform runs, and a change of skin
 * shows up in slots only when their attachments are looked up again.
 */
#include "runtime/skeleton/Skeleton.h"

#include <numbers>
#include <stdexcept>
#include <string>

namespace rt {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_)
        throw std::logic_error("Skeleton: no skeleton data");
    bones_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i)
        bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i].data = &data_->slots[i];
    // The skin must be chosen before the setup pose, because posing the slots looks attachments up
    // through it.
    skin_ = data_->defaultSkin();
    setToSetupPose();
    updateWorldTransform();
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.color = s.data->color;
        // A setup name that neither skin has leaves the slot empty here, whereas setAttachment
        // throws for it.
        s.attachment = s.data->attachment.empty() ? nullptr : getAttachment(static_cast<int>(i), s.data->attachment);
    }
}

void Skeleton::updateWorldTransform() {
    for (Bone& b : bones_) {
        Matrix local = Matrix::scaling(b.scaleX, b.scaleY)
                           .then(Matrix::rotation(b.rotation * std::numbers::pi / 180))
                           .then(Matrix::translation(b.x, b.y));
        // The parent's matrix must already be fresh from this same pass. With a root at x 10
        // turned 90 degrees, a child at x 5 lands at (10, 5).
        b.world = b.data->parent < 0 ? local : local.then(bones_[static_cast<std::size_t>(b.data->parent)].world);
    }
}

const Attachment* Skeleton::getAttachment(int slot, std::string_view name) const {
    // Either skin may be null, when the data has no skins, and is then skipped.
    for (const Skin* s : {skin_, data_->defaultSkin()})
        if (const Attachment* a = s ? s->find(slot, name) : nullptr)
            return a;
    return nullptr;
}

void Skeleton::setAttachment(int slot, std::string_view name) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size())
        throw std::logic_error("Skeleton.setAttachment: no slot " + std::to_string(slot));
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (name.empty()) {
        s.attachment = nullptr;
        return;
    }
    // A name already shown is kept without a lookup, so after setSkin the slot holds the earlier
    // skin's attachment until it is emptied, renamed or reset.
    if (s.attachment && s.attachment->name() == name)
        return;
    const Attachment* a = getAttachment(slot, name);
    if (!a)
        throw std::logic_error("Skeleton.setAttachment: slot " + s.data->name + " has no attachment " +
                               std::string(name));
    // Assigned only after the lookup succeeds, so a throw leaves the slot as it was.
    s.attachment = a;
}

void Skeleton::setSkin(std::string_view name) {
    const Skin* s = data_->findSkin(name);
    if (!s)
        throw std::logic_error("Skeleton.setSkin: no skin " + std::string(name));
    skin_ = s;
}

} // namespace rt
