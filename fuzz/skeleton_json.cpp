// Skeleton JSON read with the atlas loader: skeleton data within the reader's limits, or a
// SkeletonError. Data that reads is posed and each of its animations played half-way and applied.
#include "FuzzSupport.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/skeleton/AnimationState.h"
#include "runtime/skeleton/AtlasAttachmentLoader.h"
#include "runtime/skeleton/MixTable.h"
#include "runtime/skeleton/Skeleton.h"
#include "runtime/skeleton/SkeletonError.h"
#include "runtime/skeleton/SkeletonReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The regions of the packaged chest skeleton, under their paths.
    static const auto atlas = std::make_shared<rt::TextureAtlas>(fuzzing::display().texture(128, 128), R"(<TextureAtlas>
        <SubTexture name="chest/body" x="2" y="2" width="64" height="44"/>
        <SubTexture name="chest/lid" x="2" y="48" width="68" height="16"/>
        <SubTexture name="chest/gem" x="72" y="48" width="28" height="28"/>
        <SubTexture name="chest/shadow" x="2" y="78" width="72" height="16"/>
        <SubTexture name="chest/ribbon" x="76" y="78" width="32" height="8"/></TextureAtlas>)");
    static rt::AtlasAttachmentLoader loader{atlas};
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<rt::SkeletonData> read;
    try {
        read = rt::SkeletonReader(loader).read(json);
    } catch (const rt::SkeletonError&) {
        return 0;
    }
    rt::Skeleton skeleton(read);
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    rt::AnimationState state(std::make_shared<rt::MixTable>(read));
    for (const auto& animation : read->animations) {
        state.setAnimation(0, animation->name(), true);
        state.update(animation->duration() / 2 + 0.01);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }
    return 0;
}
