/*
 * Draws a character as a looping skeletal animation and darkens it through the skeleton's colour
 * while it listens. createDisplay builds the skeleton from the character's data, or an empty
 * container when there is none. The other methods check the skeleton pointer, so a character
 * without one still goes through the same dialogue animations, only unseen.
 */
#include "match3/view/story/characters/VCharacterSkeletal.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/model/story/DataCharacters.h"
#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/minigames/MiniGameSound.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.view.story.characters.VCharacterSkeletal"));
    return log;
}

} // namespace

void VCharacterSkeletal::createDisplay() {
    const auto data = cmain->cassets ? cmain->cassets->getCharacterSkeletal(character) : nullptr;
    if (!data) {
        // Bad asset data never stops a story: the character stands there unseen.
        log().warn("skeleton not loaded, character shown empty: " + character);
        // The empty container counts as a display, so setup neither tries to build it again nor
        // warns a second time.
        display = addChild(std::make_shared<orvane::Container>());
        return;
    }
    auto asset = std::make_shared<orvane::SkeletalAsset>(CAssets::characterSkeletalName(character), data);
    skeleton = std::make_shared<orvane::SkeletalAnimation>(std::move(asset), cmain->sounds);
    skeleton->setEnabled(true);
    // Starts the normal idle before setup asks for the expression's own. If the skeleton lacks
    // that one, loop changes nothing and the normal idle goes on.
    skeleton->play("idle_" + std::string(DataCharacters::EX_NORMAL), true);
    addChild(skeleton);
    display = skeleton;
}

void VCharacterSkeletal::loop(const std::string& animation) {
    if (skeleton && skeleton->hasAnimation(animation))
        skeleton->play(animation, true);
}

void VCharacterSkeletal::updateDisplay() {
    loop("idle_" + expression);
}

bool VCharacterSkeletal::enabled() const {
    return skeleton && skeleton->enabled();
}

void VCharacterSkeletal::setEnabled(bool value) {
    if (skeleton)
        skeleton->setEnabled(value);
}

// Tweens red, green and blue to the same value, from 1 down to 0.4 for a listener, for instance.
// It is one tween with three channels, so they share their time and easing.
std::shared_ptr<rt::Tween> VCharacterSkeletal::tweenColor(double to, double time) {
    auto tween = std::make_shared<rt::Tween>(this, time, rt::ease::easeOut);
    // A tween without channels is still returned, so the callers can insert it without a check.
    if (!skeleton)
        return tween;
    // Held weakly, so that a tween still running does not keep the skeleton alive.
    const std::weak_ptr<orvane::SkeletalAnimation> weak = skeleton;
    // Takes a pointer to a colour member, so one getter and setter pair serves all three channels.
    // The lambda borrows local variables by reference and must not outlive this method; the
    // callbacks it hands over copy what they need.
    auto channel = [&tween, &weak, to](double rt::SkeletonColor::*member) {
        tween->animate(
            [weak, member] {
                auto s = weak.lock();
                return s ? s->skeleton().color.*member : 0.0;
            },
            [weak, member](double v) {
                if (auto s = weak.lock())
                    s->skeleton().color.*member = v;
            },
            to);
    };
    channel(&rt::SkeletonColor::r);
    channel(&rt::SkeletonColor::g);
    channel(&rt::SkeletonColor::b);
    return tween;
}

std::shared_ptr<rt::Timeline> VCharacterSkeletal::playDialogueTalking(double time) {
    // The base timeline grows the view and brings it forward; the colour joins it at 0 and runs
    // alongside for the same time.
    auto timeline = VCharacter::playDialogueTalking(time);
    timeline->insert(tweenColor(COLOR_TALKING, time), 0);
    return timeline;
}

std::shared_ptr<rt::Timeline> VCharacterSkeletal::playDialogueListening(double time) {
    auto timeline = VCharacter::playDialogueListening(time);
    timeline->insert(tweenColor(COLOR_LISTENING, time), 0);
    return timeline;
}

} // namespace match3
