/*
 * Plays the animations of one skeletal asset for a track entity. Applying the state reads an
 * animation name and a mode and starts a play, whose end is kept in the promise member; when a
 * counted play ends, the follow-up starts the next one of the auto cycle or disables the skeleton.
 * A new state or a dispose takes that promise out before cancelling it, so a late callback finds
 * nothing to act on. The display has to be created first, because that sets the skeleton and the
 * choices the auto cycle draws from.
 */
#include "match3/view/story/track/VTrackEntitySkeletal.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/track/TrackEntity.h"
#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/MiniGameSound.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "runtime/skeleton/Animation.h"

#include <map>

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.view.story.track.VTrackEntitySkeletal"));
    return log;
}

// Gives an empty string for a key that is absent or holds something other than a string, so
// callers need only one check.
std::string text(const orvane::Value& state, const char* key) {
    const auto it = state.find(key);
    return it != state.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

VTrackEntitySkeletal::VTrackEntitySkeletal(CMain* cmain) : VTrackEntity(cmain), registry_(cmain->assets) {
    _scaleReference = 0.5;
}

VTrackEntitySkeletal::~VTrackEntitySkeletal() = default;

// A state without a file string names no skeleton to disagree with, so the view is kept. Until
// createDisplay has set the asset, a named file counts as incompatible.
bool VTrackEntitySkeletal::isCompatibleWith(const orvane::Value& state) const {
    const auto file = state.find("file");
    if (file == state.end() || !file->is_string())
        return true;
    return asset && file->get<std::string>() == asset->path;
}

std::vector<std::vector<std::string>> VTrackEntitySkeletal::parseAnimations(const std::vector<std::string>& names) {
    std::map<std::string, std::vector<std::string>> bases;
    for (const std::string& name : names) {
        // Cuts at the last '#': "idle#1", "idle#2" and "walk" become {idle#1, idle#2} and {walk}.
        const std::size_t hash = name.rfind('#');
        bases[hash == std::string::npos ? name : name.substr(0, hash)].push_back(name);
    }
    std::vector<std::vector<std::string>> choices;
    choices.reserve(bases.size());
    for (auto& [base, list] : bases)
        choices.push_back(std::move(list));
    return choices;
}

std::shared_ptr<rt::DisplayObject> VTrackEntitySkeletal::createDisplay() {
    asset = assets.asset;
    if (!asset || !asset->skeletonData)
        throw std::logic_error("VTrackEntitySkeletal.createDisplay: no skeleton for " +
                               (entity ? entity->id : std::string()));
    animationChoices = parseAnimations(asset->getAnimationNames());
    if (auto registry = registry_.lock())
        registry->claim(asset->skeletonData);
    // Remembered apart from the public asset member, so that dispose gives back exactly what was
    // claimed here.
    claimed_ = asset->skeletonData;
    skeleton = std::make_shared<orvane::SkeletalAnimation>(asset, cmain->sounds);
    return skeleton;
}

void VTrackEntitySkeletal::disable() {
    if (skeleton)
        skeleton->setEnabled(false);
}

void VTrackEntitySkeletal::applyState() {
    VTrackEntity::applyState();
    if (!skeleton || !entity)
        return;
    if (promise) {
        // The member is emptied before the cancel, so a handler that runs during it sees no
        // current play.
        const auto pending = *promise;
        promise.reset();
        pending.cancel("cancelled");
    }
    // An entity that is not visible counts as having no animation and ends in disable below.
    const std::string wanted = visible() ? text(entity->state, "a") : std::string();
    if (!wanted.empty() && wanted != ANIM_NONE && (wanted == ANIM_AUTO || skeleton->hasAnimation(wanted))) {
        const std::string mode = text(entity->state, "am");
        // Auto ignores the mode because it counts its own repeats. Another name with another mode
        // loops, through the default repeat of -1.
        if (wanted != ANIM_AUTO && (mode == "once" || mode == "once_wait"))
            playAnimation(wanted, 1);
        else
            playAnimation(wanted);
        return;
    }
    disable();
}

std::string VTrackEntitySkeletal::getNextAutoAnimation() {
    if (animationChoices.empty())
        return {};
    // The index is not reset when createDisplay rebuilds the choices, so it may lie past the end
    // of a shorter list.
    if (animationIndex >= animationChoices.size())
        animationIndex = 0;
    const auto& choice = animationChoices[animationIndex];
    animationIndex = (animationIndex + 1) % animationChoices.size();
    if (choice.size() == 1)
        return choice.front();
    std::uniform_int_distribution<std::size_t> pick(0, choice.size() - 1);
    return choice[pick(random)];
}

void VTrackEntitySkeletal::playAnimation(const std::string& asked, int repeat) {
    if (!skeleton)
        return;
    const bool isAuto = asked == ANIM_AUTO;
    std::string name = asked;
    if (isAuto) {
        name = getNextAutoAnimation();
        if (name.find("idle") != std::string::npos) {
            // Both bounds are included: an idle runs 2 to 12 times before the cycle moves on.
            std::uniform_int_distribution<int> times(2, 12);
            repeat = times(random);
        } else {
            repeat = 1;
        }
    }
    // A pose without length would end at once, over and over.
    if (name.empty() || !skeleton->hasAnimation(name) || skeleton->getDuration(name) <= 0) {
        // No follow-up is attached on this path, so an auto cycle rests until something calls for
        // a play again.
        disable();
        return;
    }
    const bool loop = repeat <= 0;
    animationCurrent = name;
    skeleton->state().clearTracks();
    skeleton->play(name, loop, 0);
    auto ended = skeleton->after(name, 0, repeat);
    promise = ended;
    if (!loop) {
        // The first run is already playing, so a repeat of 3 queues 2 more.
        for (int i = 1; i < repeat; ++i)
            skeleton->queue(name, false, 0);
        followUp(ended, isAuto);
    }
    skeleton->setEnabled(true);
}

void VTrackEntitySkeletal::followUp(const orvane::Promise<bool>& ended, bool isAuto) {
    // Held weakly, as the promise may complete after the view is gone.
    std::weak_ptr<VTrackEntity> weak = weak_from_this();
    ended.then(
        [weak, isAuto](bool) {
            auto self = std::static_pointer_cast<VTrackEntitySkeletal>(weak.lock());
            // A newer play or state took over.
            if (!self || !self->promise || !self->promise->completed())
                return;
            // Cleared first, so no ended promise stays behind when the next step merely disables
            // the skeleton.
            self->promise.reset();
            if (isAuto)
                self->playAnimation(ANIM_AUTO);
            else
                self->disable();
        },
        [](const orvane::Reason&) {});
}

orvane::Promise<bool> VTrackEntitySkeletal::playIn(const std::string& type, bool immediate, double delay, bool wait) {
    auto shown = VTrackEntity::playIn(type, immediate, delay, wait);
    if (immediate || !wait || !promise || promise->completed())
        return shown;
    // Both outcomes become true, so a cancelled play ends the wait instead of failing the combined
    // promise.
    auto animation = promise->then([](bool) { return true; },
                                   [](const orvane::Reason&) {
                                       log().debug("playIn: cancelled");
                                       return true;
                                   });
    return orvane::Promise<bool>::all(shown, animation).then([](const auto&) { return true; });
}

void VTrackEntitySkeletal::dispose() {
    if (promise) {
        const auto pending = *promise;
        promise.reset();
        pending.cancel("cancelled");
    }
    if (skeleton)
        skeleton->dispose();
    skeleton.reset();
    if (auto registry = registry_.lock(); registry && claimed_)
        registry->unclaim(claimed_);
    // With the claim forgotten, a second dispose does not release it twice.
    claimed_.reset();
    VTrackEntity::dispose();
}

} // namespace match3
