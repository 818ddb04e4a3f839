/*
 * Keeps the cast of one side in step with the participant codes it is given and builds the
 * animations for the change. The list holds the current cast and the characters container holds
 * what is drawn, so a leaving character drops out of the list at once but stays drawn until its
 * animation completes. The list's order doubles as the slot number, which resize() relies on.
 * Changing the cast comes before posing it, because playTalking() goes through the list as it
 * stands.
 */
#include "match3/view/story/dialogue/VDialogueCharacterGroup.h"

#include "match3/model/story/DataCharacters.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/view/story/characters/IStoryCharacters.h"
#include "match3/view/story/characters/VCharacter.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <algorithm>

namespace match3 {

namespace {

// A step of no time is played at once rather than on the next frame.
void playOrFinish(rt::Timeline& timeline, const std::shared_ptr<rt::Animatable>& animation, double time) {
    if (time <= 0)
        animation->finish();
    else
        timeline.insert(animation, 0);
}

} // namespace

VDialogueCharacterGroup::VDialogueCharacterGroup(CMain* cmain, bool left)
    : VContainer(cmain), isLeft(left), characters(std::make_shared<orvane::Container>()) {
    addChild(characters);
}

// In a group 1000 wide, the left side's slots are at 180, 340 and 500, and the right side's at
// 820, 660 and 500.
double VDialogueCharacterGroup::slotX(std::size_t i) const {
    const double fromEdge = SLOT_FIRST + SLOT_STEP * static_cast<double>(i);
    return isLeft ? fromEdge : w() - fromEdge;
}

double VDialogueCharacterGroup::standY() const {
    return h() - STAND;
}

// The list is already updated when this returns, though the returned timeline has not run. With a
// time of 0 or less the animations are finished here and the timeline comes back empty.
std::shared_ptr<rt::Timeline>
VDialogueCharacterGroup::playChangeCharacters(const std::vector<std::string>& participants, double time) {
    auto timeline = std::make_shared<rt::Timeline>();
    std::vector<std::string> named;
    named.reserve(participants.size());
    for (const auto& code : participants)
        named.push_back(StoryStepDialogue::getParticipantCharacter(code));

    for (auto it = list.begin(); it != list.end();) {
        if (std::find(named.begin(), named.end(), (*it)->character) != named.end()) {
            ++it;
            continue;
        }
        // This copy keeps the view at hand after erase() drops the list's share. erase() also
        // gives the next position, so the loop does not advance by itself.
        auto leaving = *it;
        it = list.erase(it);
        auto leave = leaving->playDialogueLeave(time);
        // Must be set before playOrFinish(), which may finish the animation on the spot.
        leave->onComplete = [weak = std::weak_ptr<VCharacter>(leaving)] {
            if (auto view = weak.lock()) {
                view->removeFromParent();
                view->dispose();
            }
        };
        playOrFinish(*timeline, leave, time);
    }

    for (std::size_t i = 0; i < participants.size(); ++i) {
        const std::string& c = named[i];
        const std::string e = StoryStepDialogue::getParticipantExpression(participants[i])
                                  .value_or(std::string(DataCharacters::EX_NORMAL));
        // A character named twice gets a single view, since this also finds one pushed earlier in
        // the same loop.
        if (auto staying = getCharacter(c)) {
            staying->setY(standY());
            auto stay = staying->playDialogueStay(e, slotX(i), time);
            if (time <= 0)
                stay->finish();
            else
                rt::Loop::current().juggler().add(stay);
            continue;
        }
        auto arriving = IStoryCharacters::of(*cmain).createVCharacter(cmain, isLeft);
        arriving->setup(c, e);
        arriving->setY(standY());
        // Index 0 draws a newcomer behind those already there.
        characters->addChildAt(arriving, 0);
        list.push_back(arriving);
        playOrFinish(*timeline, arriving->playDialogueArrive(slotX(i), time), time);
    }

    // Newcomers were pushed behind those that stayed: with "a" present and "b", "a" named, the
    // list is a, b and becomes b, a. Without this, resize() would put characters on the wrong
    // slots. Every entry is found in named, as the others were erased above.
    std::stable_sort(list.begin(), list.end(), [&named](const auto& a, const auto& b) {
        return std::find(named.begin(), named.end(), a->character) <
               std::find(named.begin(), named.end(), b->character);
    });
    return timeline;
}

// When the speaker is not in this group, all its characters listen. An empty group gives an empty
// timeline.
std::shared_ptr<rt::Timeline> VDialogueCharacterGroup::playTalking(const std::string& talking, double time) {
    const std::string speaker = StoryStepDialogue::getParticipantCharacter(talking);
    auto timeline = std::make_shared<rt::Timeline>();
    for (const auto& view : list)
        timeline->insert(
            view->character == speaker ? view->playDialogueTalking(time) : view->playDialogueListening(time), 0);
    return timeline;
}

bool VDialogueCharacterGroup::hasCharacter(const std::string& participant) const {
    return getCharacter(StoryStepDialogue::getParticipantCharacter(participant)) != nullptr;
}

std::shared_ptr<VCharacter> VDialogueCharacterGroup::getCharacter(const std::string& character) const {
    for (const auto& view : list)
        if (view->character == character)
            return view;
    return nullptr;
}

void VDialogueCharacterGroup::resize(double width, double height) {
    VContainer::resize(width, height);
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->setPosition(slotX(i), standY());
}

} // namespace match3
