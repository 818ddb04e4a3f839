/*
 * Adjusts a skeletal story character by name: createDisplay sets its pivot, updateScale its size,
 * and updateDisplay gives the "win" expression its own animation while other expressions go to the
 * base class.
 */
#include "pwk/view/story/VCharacterSkeletalPWK.h"

#include "match3/model/story/DataCharacters.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"

#include <string>

namespace pwk {

double VCharacterSkeletalPWK::OFFSETS(std::string_view character) {
    if (character == "grandma")
        return -300;
    if (character == "boy" || character == "girl")
        return -150;
    return OFFSET_DEFAULT;
}

double VCharacterSkeletalPWK::SCALES(std::string_view character) {
    if (character == "grandma")
        return 0.5;
    return SCALE_DEFAULT;
}

void VCharacterSkeletalPWK::createDisplay() {
    VCharacterSkeletal::createDisplay();
    if (skeleton)
        skeleton->setPivotY(OFFSETS(character));
}

void VCharacterSkeletalPWK::updateScale() {
    // Set before the base call, which then finds this character's scale in place.
    scaleBase = SCALES(character);
    if (skeleton)
        skeleton->setScale(scaleBase);
    VCharacterSkeletal::updateScale();
}

void VCharacterSkeletalPWK::updateDisplay() {
    if (expression != EX_WIN) {
        VCharacterSkeletal::updateDisplay();
        return;
    }
    if (!skeleton)
        return;
    skeleton->play(std::string(EX_WIN), false);
    // Queued behind the single run of "win", so the character goes on moving once that ends.
    skeleton->queue("idle_" + std::string(match3::DataCharacters::EX_HAPPY), true);
}

} // namespace pwk
