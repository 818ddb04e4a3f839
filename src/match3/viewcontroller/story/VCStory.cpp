/*
 * Plays story paragraphs step by step over the track and the dialogue overlay. The play functions
 * open the overlay with startStory, run paragraphs and close with endStory; playNext and
 * playThenNext call each other until no unseen paragraph is left, and playEndChapter carries them
 * into the next chapter. playParagraph turns the steps into a chain of promises, and playStep
 * sends a step to the code for its type. Story progress is kept by the CStory controller, not
 * here. Much of the work runs after a wait, so callbacks test the life token before using this and
 * look the track controller up again.
 */
#include "match3/viewcontroller/story/VCStory.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/CSounds.h"
#include "match3/controller/story/CStory.h"
#include "match3/controller/story/CTrack.h"
#include "match3/model/story/Story.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/model/story/StoryStep.h"
#include "match3/model/story/steps/StoryStepBlack.h"
#include "match3/model/story/steps/StoryStepDialogue.h"
#include "match3/model/story/steps/StoryStepSound.h"
#include "match3/model/story/steps/StoryStepTrackAnimation.h"
#include "match3/model/story/steps/StoryStepTrackFocus.h"
#include "match3/model/story/steps/StoryStepWait.h"
#include "match3/model/track/Track.h"
#include "match3/model/track/TrackZone.h"
#include "match3/view/story/characters/VCharacterImage.h"
#include "match3/view/story/characters/VCharacterScreen.h"
#include "match3/view/story/dialogue/VDialogue.h"
#include "match3/view/story/track/VTrack.h"
#include "match3/view/story/track/VTrackEntity.h"
#include "match3/view/story/track/VTrackZone.h"
#include "match3/viewcontroller/story/VCTrack.h"
#include "orvane/localization/Lang.h"
#include "orvane/log/Log.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/promise/CancellationError.h"
#include "orvane/promise/Deferred.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace match3 {

namespace {

using Done = orvane::Promise<void>;

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.viewcontroller.story.VCStory"));
    return log;
}

constexpr const char* CANCELLED = "cancelled";

Done played(const std::shared_ptr<rt::Animatable>& animation) {
    if (!animation)
        return Done::resolvedWith();
    return orvane::Promise<bool>::delayTween(animation, true).then([](bool) {});
}

Done pause(double milliseconds) {
    return Done::resolvedWith().wait(milliseconds);
}

std::string zoneOf(const StoryStep& step) {
    return step.paragraph && step.paragraph->chapter ? step.paragraph->chapter->zone : std::string();
}

} // namespace

const std::regex VCStory::MENTION("@(\\w+)");

// Larger yz comes first; the strict comparison gives false for equal values, as the sort requires.
bool VCStory::SORT_YZ(const std::shared_ptr<VTrackEntity>& a, const std::shared_ptr<VTrackEntity>& b) {
    return a->yz() > b->yz();
}

VCStory::VCStory(CMain* cmain) : VCController(cmain) {}

VCStory::~VCStory() = default;

VCStory& VCStory::of(CMain& cmain) {
    auto* story = dynamic_cast<VCStory*>(cmain.vcstory.get());
    if (!story)
        throw std::logic_error("VCStory: the app's story player is of another kind");
    return *story;
}

SeamedView<IVDialogue> VCStory::createVDialogue() {
    vdialogue = std::make_shared<VDialogue>(cmain);
    return vdialogue;
}

VCTrack* VCStory::vctrack() const {
    return dynamic_cast<VCTrack*>(cmain->vctrack.get());
}

namespace {

CStory& storyOf(CMain& cmain) {
    auto* story = dynamic_cast<CStory*>(cmain.cstory.get());
    if (!story)
        throw std::logic_error("VCStory: the app has no story controller");
    return *story;
}

void sendEvent(CMain& cmain, const std::string& category, const std::string& name) {
    if (const auto& external = cmain.external())
        if (const auto& analytics = external->analytics())
            analytics->event(category, name);
}

} // namespace

// With nothing unseen the overlay is not opened at all. A rejection from playNext passes over the
// endStory here, as when the last chapter ends: playNext has by then ended the story itself.
orvane::Promise<void> VCStory::playOn() {
    if (!storyOf(*cmain).getNextUnseenParagraph())
        return Done::resolvedWith();
    std::weak_ptr<void> life = lifeToken();
    return startStory()
        .then([this, life] { return life.expired() ? orvane::Promise<bool>::resolvedWith(true) : playNext(); })
        .then([this, life](bool) { return life.expired() ? Done::resolvedWith() : endStory(); });
}

// The result of the playing is carried through endStory, so callers get it only after the overlay
// is hidden and afterStory has run.
orvane::Promise<bool> VCStory::play(std::shared_ptr<StoryParagraph> paragraph) {
    std::weak_ptr<void> life = lifeToken();
    return startStory()
        .then([this, life, paragraph] {
            return life.expired() ? orvane::Promise<bool>::resolvedWith(true) : playThenNext(paragraph);
        })
        .then([this, life](bool done) {
            return life.expired() ? orvane::Promise<bool>::resolvedWith(done) : endStory().use(done);
        });
}

orvane::Promise<void> VCStory::playTask(std::shared_ptr<StoryParagraph> paragraph) {
    return play(std::move(paragraph)).then([](bool) {});
}

// Unlike play, this neither calls endParagraph nor goes on to the next paragraph.
orvane::Promise<void> VCStory::playOnly(std::shared_ptr<StoryParagraph> paragraph) {
    std::weak_ptr<void> life = lifeToken();
    return startStory()
        .then([this, life, paragraph] { return life.expired() ? Done::resolvedWith() : playParagraph(paragraph); })
        .then([this, life] { return life.expired() ? Done::resolvedWith() : endStory(); });
}

orvane::Promise<void> VCStory::skipTo(std::shared_ptr<StoryParagraph> paragraph) {
    return skipTo(std::move(paragraph), nullptr);
}

orvane::Promise<void> VCStory::skipTo(std::shared_ptr<StoryParagraph> paragraph, const StoryStep* step) {
    VCTrack* track = vctrack();
    if (!paragraph || !paragraph->chapter || !track)
        return Done::rejectedWith(orvane::Reason("invalidData"));
    std::weak_ptr<void> life = lifeToken();
    // The zone is waited for before the story state moves, so that the entities skipTo gives back
    // have a zone to be applied to.
    return track->withZone(paragraph->chapter->zone).then([this, life, paragraph, step](const auto&) {
        if (life.expired())
            return Done::resolvedWith();
        auto entities = storyOf(*cmain).skipTo(*paragraph, step);
        VCTrack* now = vctrack();
        return now ? now->updateEntities(entities) : Done::resolvedWith();
    });
}

orvane::Promise<bool> VCStory::playThenNext(std::shared_ptr<StoryParagraph> paragraph) {
    std::weak_ptr<void> life = lifeToken();
    return playParagraph(paragraph).then([this, life, paragraph] {
        if (life.expired())
            return orvane::Promise<bool>::resolvedWith(true);
        // This has to come before playNext, which asks the story controller what is still unseen.
        // playParagraph also resolves after a skip or a failed step, so those paragraphs end here
        // too.
        storyOf(*cmain).endParagraph(*paragraph);
        return playNext();
    });
}

orvane::Promise<bool> VCStory::playNext() {
    CStory& story = storyOf(*cmain);
    const auto chapter = story.getCurrentChapter();
    // A complete chapter is closed before another paragraph is looked for. The overlay is shut
    // first and playEndChapter opens it again for the next chapter, so the endStory of the outer
    // call still has one to close.
    if (chapter && chapter->complete()) {
        std::weak_ptr<void> life = lifeToken();
        return endStory().then([this, life, chapter] {
            return life.expired() ? orvane::Promise<bool>::resolvedWith(true) : playEndChapter(chapter);
        });
    }
    if (auto next = story.getNextUnseenParagraph())
        return playThenNext(next);
    return orvane::Promise<bool>::resolvedWith(true);
}

orvane::Promise<bool> VCStory::playEndChapter(std::shared_ptr<StoryChapter> chapter) {
    CStory& story = storyOf(*cmain);
    const auto next = story.story ? story.story->getNextChapter(chapter->id) : nullptr;
    // The last chapter has no successor; the rejection ends the chain of playNext calls and
    // reaches the caller as a cancellation.
    if (!next)
        return orvane::Promise<bool>::rejectedWith(orvane::CancellationError(CANCELLED));
    VCTrack* track = vctrack();
    Done hidden = track ? track->playHide(1, next->name).then([](bool) {}) : Done::resolvedWith();
    std::weak_ptr<void> life = lifeToken();
    // The hiding of the track and the closing of the chapter run side by side. Both must be done
    // before the next stage, which reads the current chapter anew and moves to its zone while the
    // track is hidden.
    return Done::all(std::vector<Done>{hidden, story.endChapter(*chapter)})
        .then([this, life] {
            if (life.expired())
                return Done::resolvedWith();
            VCTrack* now = vctrack();
            const auto current = storyOf(*cmain).getCurrentChapter();
            return now && current ? now->goToZone(current->zone, 2) : Done::resolvedWith();
        })
        .then([this, life] {
            VCTrack* now = life.expired() ? nullptr : vctrack();
            return now ? now->playShow(1).then([](bool) {}) : Done::resolvedWith();
        })
        .then([this, life] { return life.expired() ? Done::resolvedWith() : startStory(); })
        .then([this, life] { return life.expired() ? orvane::Promise<bool>::resolvedWith(true) : playNext(); });
}

orvane::Promise<void> VCStory::playParagraph(std::shared_ptr<StoryParagraph> paragraph) {
    const std::string tracking = paragraph->trackingId();
    log().info("playParagraph:", paragraph->id);
    sendEvent(*cmain, "story_play", tracking);

    // The skip sets this flag and cancels the final promise. Cancelling ends the caller's wait,
    // while the flag makes the chain throw at its next test instead of running on through the
    // remaining steps.
    auto cancelled = std::make_shared<bool>(false);
    // The paragraph's final promise, once built; the skip rejects it at once.
    auto last = std::make_shared<std::optional<Done>>();
    if (VDialogue* overlay = dialogue()) {
        std::weak_ptr<void> life = lifeToken();
        overlay->skipFn = [this, life, cancelled, last] {
            if (life.expired())
                return;
            if (VDialogue* shown = dialogue())
                shown->skipFn = nullptr;
            *cancelled = true;
            if (*last)
                (*last)->cancel(CANCELLED);
        };
    }
    auto test = [cancelled] {
        if (*cancelled)
            throw orvane::CancellationError(CANCELLED);
    };

    std::weak_ptr<void> life = lifeToken();
    // Wraps a step so that it starts when the chain reaches it, not while the chain is being
    // built.
    auto stepPlay = [this, life](std::shared_ptr<StoryStep> step) {
        return [this, life, step] { return life.expired() ? Done::resolvedWith() : playStep(step); };
    };
    // tail is what the next AFTER step waits for, batchStart is when the current batch begins, and
    // batch holds the steps of that batch. For A (AFTER), B (WITH), C (AFTER): A and B both hang
    // on the same batchStart, then tail becomes the end of both, and C starts from there.
    Done tail = Done::resolvedWith();
    Done batchStart = tail;
    std::vector<Done> batch;
    std::vector<Done> ends;
    orvane::Deferred<void> endSignal;
    for (const auto& step : paragraph->steps) {
        const std::string& sequence = step->sequence;
        if (sequence == StoryStep::SEQUENCE_AFTER) {
            if (!batch.empty()) {
                tail = Done::all(std::move(batch));
                batch.clear();
            }
            tail = tail.then(test);
            // The camera moves before the step and before its batch, since batchStart is taken
            // afterwards; WITH steps are therefore held until the focus is done. Steps of the
            // other sequences get no focus move here.
            if (step->requiresFocus())
                if (auto track = std::dynamic_pointer_cast<StoryStepTrack>(step))
                    tail = tail.then(
                        [this, life, track] { return life.expired() ? Done::resolvedWith() : playStepFocus(track); });
            batchStart = tail;
            batch.push_back(batchStart.then(stepPlay(step)));
            // The delay moves batchStart, not this step: with a delayNext of 2, a WITH step that
            // follows begins 2 seconds after this one does, whether or not this one has finished.
            if (step->delayNext != 0) {
                const double delay = step->delayNext;
                tail = tail.then([delay] {
                    log().debug("start delay", delay);
                    return pause(delay * 1000);
                });
                batchStart = tail;
            }
        } else if (sequence == StoryStep::SEQUENCE_WITH) {
            batch.push_back(batchStart.then(test).then(stepPlay(step)));
        } else if (sequence == StoryStep::SEQUENCE_START) {
            // Nobody waits for it, nor hears of its failure.
            try {
                // Runs at once while the chain is being built, wherever the step stands in the
                // list. The catch is for an exception thrown before there is a promise to silence.
                playStep(step).silent();
            } catch (const std::exception& error) {
                log().warn("playParagraph: error", error.what());
            }
        } else if (sequence == StoryStep::SEQUENCE_END) {
            // END steps hang on a signal that is resolved once the rest of the paragraph is done,
            // and then start together. When the rest fails the signal is not given and they do not
            // play.
            ends.push_back(endSignal.promise().then(test).then(stepPlay(step)));
        }
    }
    if (!batch.empty())
        tail = Done::all(std::move(batch));
    if (!ends.empty())
        tail = tail.then([endSignal, ends] {
            endSignal.resolve();
            return Done::all(ends);
        });

    *last = tail.then([] {});
    // The second handler turns a skip or a step's failure back into success, so a broken paragraph
    // does not stop the story.
    return last->value().then(
        [this, life, tracking] {
            if (!life.expired())
                sendEvent(*cmain, "story_read", tracking);
        },
        [this, life, paragraph, tracking, cancelled](const orvane::Reason& reason) {
            if (life.expired())
                return Done::resolvedWith();
            if (*cancelled) {
                sendEvent(*cmain, "story_skip", tracking);
                log().info("playParagraph: skipped");
            } else {
                log().warn("playParagraph: error", reason.toString());
            }
            CStory& story = storyOf(*cmain);
            // Steps may have been cut off midway, so the story state is first moved past the
            // paragraph and the views are then brought in line with the entities of the current
            // zone.
            story.skipParagraph(*paragraph, true);
            VCTrack* track = vctrack();
            const auto chapter = story.getCurrentChapter();
            const auto* track_ = dynamic_cast<CTrack*>(cmain->ctrack.get());
            const auto zone = chapter && track_ && track_->track ? track_->track->getZone(chapter->zone) : nullptr;
            if (!track || !zone)
                return Done::resolvedWith();
            return track->updateEntities(zone->entities);
        });
}

orvane::Promise<void> VCStory::playStep(std::shared_ptr<StoryStep> step) {
    const StoryStep& played = *step;
    // The test is for the exact type: a class derived from one of these would match none and reach
    // the throw at the end. typeid needs the object here, since on the pointer it would give the
    // static type.
    const std::type_info& kind = typeid(played);
    if (kind == typeid(StoryStepBlack))
        return playBlack(static_cast<const StoryStepBlack&>(*step));
    if (kind == typeid(StoryStepDialogue))
        return playDialogue(static_cast<const StoryStepDialogue&>(*step));
    // The camera move belongs to playStepFocus, which playParagraph runs ahead of an AFTER step
    // that requires focus.
    if (kind == typeid(StoryStepTrackFocus))
        return Done::resolvedWith();
    if (kind == typeid(StoryStepTrackAnimation))
        return playTrackAnimation(std::static_pointer_cast<StoryStepTrackAnimation>(step));
    if (kind == typeid(StoryStepSound)) {
        const auto& sound = static_cast<const StoryStepSound&>(*step);
        const std::string name = sound.sound.value_or("");
        // The whole name must match, so "door_1" plays while "a/b" and an empty name are logged
        // and passed over. The story does not wait for the sound.
        static const std::regex safe("[A-Za-z0-9_-]+");
        if (!std::regex_match(name, safe))
            log().warn("playStep: no sound of that name", name);
        else if (cmain->csounds)
            cmain->csounds->playTrackSound(name, sound.volume);
        return Done::resolvedWith();
    }
    if (kind == typeid(StoryStepWait))
        return pause(static_cast<const StoryStepWait&>(*step).seconds * 1000);
    throw std::logic_error("not supported yet");
}

orvane::Promise<void> VCStory::hideStory() {
    VDialogue* overlay = dialogue();
    if (!overlay || !overlay->isDisplayed)
        return Done::resolvedWith();
    return played(overlay->hideForeground());
}

orvane::Promise<void> VCStory::playBlack(const StoryStepBlack& step) {
    // The title is copied because the step is only borrowed and the chain runs on after this call
    // returns.
    const std::string title = step.key;
    std::weak_ptr<void> life = lifeToken();
    auto track = [this, life]() -> VCTrack* { return life.expired() ? nullptr : vctrack(); };
    // The track stays hidden for 1000 ms between the end of the hide and the start of the show,
    // and another 200 ms pass before the step counts as done.
    return hideStory()
        .then([track, title] {
            log().debug("playBlack: hide");
            VCTrack* now = track();
            return now ? now->playHide(1, title).then([](bool) {}) : Done::resolvedWith();
        })
        .then([] { return pause(1000); })
        .then([track] {
            log().debug("playBlack: show");
            VCTrack* now = track();
            return now ? now->playShow(1).then([](bool) {}) : Done::resolvedWith();
        })
        .then([] {
            log().debug("playBlack: delay short");
            return pause(200);
        });
}

orvane::Promise<void> VCStory::playDialogue(const StoryStepDialogue& step) {
    VDialogue* overlay = dialogue();
    if (!overlay)
        return Done::resolvedWith();
    return overlay->play(step).then([](bool) {});
}

orvane::Promise<void> VCStory::startStory() {
    // beforeStory runs ahead of the overlay and endStory mirrors it: afterStory waits until the
    // overlay is hidden.
    cmain->beforeStory();
    return cmain->vcmain().showDialogue();
}

orvane::Promise<void> VCStory::endStory() {
    Done hidden = cmain->vcmain().hideDialogue();
    std::weak_ptr<void> life = lifeToken();
    return hidden.then([this, life] {
        if (!life.expired())
            cmain->afterStory();
    });
}

orvane::Promise<void> VCStory::playStepFocus(std::shared_ptr<StoryStepTrack> step) {
    log().debug("playStepFocus", step->identifier(), step->sequence);
    std::weak_ptr<void> life = lifeToken();
    // The dialogue goes first, then the zone is fetched, then the camera moves. With no matching
    // views the camera is left where it is and the story still goes on.
    return hideStory().then([this, life, step] {
        VCTrack* track = life.expired() ? nullptr : vctrack();
        if (!track)
            return Done::resolvedWith();
        return track->withZone(zoneOf(*step)).then([this, life, step](const std::shared_ptr<VTrackZone>& vzone) {
            VCTrack* now = life.expired() ? nullptr : vctrack();
            if (!now || !vzone)
                return Done::resolvedWith();
            auto views = vzone->getVEntities(storyOf(*cmain).getStepEntities(*step));
            if (views.empty())
                return Done::resolvedWith();
            return now->playCenterOn(*vzone, std::move(views), step->zoom, StoryStepTrack::getZoomMinDistance(*step))
                .then([](const auto&) {});
        });
    });
}

orvane::Promise<void> VCStory::playTrackAnimation(std::shared_ptr<StoryStepTrackAnimation> step) {
    log().debug("playTrackAnimation", step->identifier(), step->sequence);
    VCTrack* track = vctrack();
    const auto vzone = track && track->vtrack ? track->vtrack->getVTrackZone(zoneOf(*step)) : nullptr;
    if (!vzone)
        return Done::resolvedWith();
    auto views = vzone->getVEntities(storyOf(*cmain).getStepEntities(*step));
    if (views.empty())
        return Done::resolvedWith();
    if (views.size() == 1)
        return track->playChangeVEntity(views.front(), step->state, false, 0, step->requiresFocus(),
                                        step->requiresWait());
    std::stable_sort(views.begin(), views.end(), SORT_YZ);
    std::vector<Done> changes;
    for (std::size_t i = 0; i < views.size(); ++i) {
        // The delays grow ever more slowly towards 1, so a large group does not drag out its
        // start: index 0 waits 0, index 1 about 0.095, index 2 about 0.18 and index 10 about 0.63.
        const double delay = 1 - std::exp(-0.1 * static_cast<double>(i));
        changes.push_back(
            track->playChangeVEntity(views[i], step->state, false, delay, step->requiresFocus(), step->requiresWait()));
    }
    return Done::all(std::move(changes));
}

std::shared_ptr<VCharacter> VCStory::createVCharacter(CMain* app, bool isLeft) {
    return std::make_shared<VCharacterImage>(app, isLeft);
}

SeamedView<IVCharacter> VCStory::createVCharacter(bool isLeft) {
    return std::make_shared<VCharacterScreen>(cmain, createVCharacter(cmain, isLeft));
}

// With "Bob" as the translation of characters.bob, "Hi @bob!" becomes "Hi Bob!"; without one it
// becomes "Hi {!bob}!", which keeps the missing name visible.
std::string VCStory::replaceCharacterMentions(const std::string& input) {
    // One pass: a translation put in is never searched again.
    std::string out;
    auto from = input.cbegin();
    for (std::sregex_iterator it(input.begin(), input.end(), MENTION), end; it != end; ++it) {
        const std::smatch& match = *it;
        out.append(from, match[0].first);
        const std::string name = match[1].str();
        const std::string key = "characters." + name;
        out += lang().has(key) ? lang().t(key) : "{!" + name + "}";
        from = match[0].second;
    }
    // Copies what follows the last mention, which is the whole input when nothing matched.
    out.append(from, input.cend());
    return out;
}

// The text is built once every chapter has loaded, and a chapter that comes back null is left out.
// Dialogue steps are listed by their key, not by a translation; other steps are not written.
orvane::Promise<std::string> VCStory::getTextExport() {
    CStory& story = storyOf(*cmain);
    if (!story.story)
        return orvane::Promise<std::string>::resolvedWith(std::string());
    std::vector<orvane::Promise<std::shared_ptr<StoryChapter>>> loads;
    for (const auto& chapter : story.story->chapters)
        loads.push_back(story.loadChapter(chapter->id));
    return orvane::Promise<void>::all(std::move(loads))
        .then([](const std::vector<std::shared_ptr<StoryChapter>>& chapters) {
            std::string text;
            for (const auto& chapter : chapters) {
                if (!chapter)
                    continue;
                text += "*** Chapter " + chapter->id + " / " + chapter->name + " ***\n";
                for (const auto& paragraph : chapter->paragraphs) {
                    text += "Paragraph " + chapter->id + "." + paragraph->id + "\n";
                    for (const auto& step : paragraph->steps)
                        if (const auto* line = dynamic_cast<const StoryStepDialogue*>(step.get()))
                            text += "\t\t- " + line->key + "\n";
                    text += "\n";
                }
            }
            return text;
        });
}

// skipFn is cleared before the reference goes, because the overlay may live on with another owner
// and its skip must not call back into this player.
void VCStory::dispose() {
    if (VDialogue* overlay = dialogue())
        overlay->skipFn = nullptr;
    vdialogue.reset();
}

} // namespace match3
