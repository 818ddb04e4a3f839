/*
 * Builds a skeletal character for the side asked for. The using declaration in the header keeps
 * base overloads from being hidden by the override.
 */
#include "pwk/viewcontroller/story/VCStoryPWK.h"

#include "pwk/view/story/VCharacterSkeletalPWK.h"

namespace pwk {

std::shared_ptr<match3::VCharacter> VCStoryPWK::createVCharacter(match3::CMain* cmain, bool isLeft) {
    return std::make_shared<VCharacterSkeletalPWK>(cmain, isLeft);
}

} // namespace pwk
