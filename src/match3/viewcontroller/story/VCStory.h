// The story player on the track screen: story mode (the track untouchable, the HUD out, the
// dialogue overlay in), paragraphs played step by step in their sequences, the skip, the finish
// through the story controller, the move into the next chapter, and the way out of story mode.
// It also makes the character views the dialogues, the main screen and the tutorial show, puts
// character names in place of mentions, and exports the dialogue keys.
#pragma once

#include "match3/controller/app/seams/IVCStory.h"
#include "match3/view/story/characters/IStoryCharacters.h"
#include "match3/viewcontroller/VCController.h"

#include <memory>
#include <regex>
#include <string>

namespace match3 {

class StoryChapter;
class StoryParagraph;
class StoryStep;
class StoryStepBlack;
class StoryStepDialogue;
class StoryStepTrack;
class StoryStepTrackAnimation;
class VCTrack;
class VDialogue;
class VTrackEntity;

class VCStory : public VCController, public IVCStory, public IStoryCharacters {
public:
    // Lowest on the screen (largest y − z) first.
    static bool SORT_YZ(const std::shared_ptr<VTrackEntity>& a, const std::shared_ptr<VTrackEntity>& b);
    // "@" and one or more word characters.
    static const std::regex MENTION;

    explicit VCStory(CMain* cmain);
    ~VCStory() override;

    // The app's story player; throws when the app holds another kind.
    static VCStory& of(CMain& cmain);

    // The main screen's dialogue overlay, which this player drives; made by the story library's
    // factory entry when the main screen is built.
    std::shared_ptr<VDialogue> vdialogue;
    SeamedView<IVDialogue> createVDialogue();

    // Every complete unseen paragraph, in story mode; nothing, and no story mode, without one.
    orvane::Promise<void> playOn() override;
    // Story mode around the paragraph, its finish and what plays on after it. Rejects "cancelled"
    // at the end of the last chapter, after story mode is left.
    orvane::Promise<bool> play(std::shared_ptr<StoryParagraph> paragraph);
    // play, for the task flow.
    orvane::Promise<void> playTask(std::shared_ptr<StoryParagraph> paragraph) override;
    // Story mode around the paragraph alone, which stays unfinished.
    orvane::Promise<void> playOnly(std::shared_ptr<StoryParagraph> paragraph) override;
    // The paragraph's zone shown, the story replayed up to it (or the step) and applied at once.
    orvane::Promise<void> skipTo(std::shared_ptr<StoryParagraph> paragraph) override;
    orvane::Promise<void> skipTo(std::shared_ptr<StoryParagraph> paragraph, const StoryStep* step) override;

    // A picture character here; the edition's player makes skeletal ones.
    std::shared_ptr<VCharacter> createVCharacter(CMain* cmain, bool isLeft) override;
    // The main screen's pop-in and the tutorial's hero: a new character of this player's kind on
    // its screen adapter.
    SeamedView<IVCharacter> createVCharacter(bool isLeft) override;
    // Each mention in one pass: the "characters." translation, else "{!" + name + "}".
    std::string replaceCharacterMentions(const std::string& input) override;
    // Every chapter's paragraphs with their dialogue keys.
    orvane::Promise<std::string> getTextExport();

    void dispose() override;

protected:
    orvane::Promise<bool> playThenNext(std::shared_ptr<StoryParagraph> paragraph);
    orvane::Promise<bool> playNext();
    orvane::Promise<bool> playEndChapter(std::shared_ptr<StoryChapter> chapter);
    virtual orvane::Promise<void> playParagraph(std::shared_ptr<StoryParagraph> paragraph);
    virtual orvane::Promise<void> playStep(std::shared_ptr<StoryStep> step);
    virtual orvane::Promise<void> playBlack(const StoryStepBlack& step);
    virtual orvane::Promise<void> playDialogue(const StoryStepDialogue& step);
    virtual orvane::Promise<void> startStory();
    virtual orvane::Promise<void> endStory();
    virtual orvane::Promise<void> hideStory();
    virtual orvane::Promise<void> playStepFocus(std::shared_ptr<StoryStepTrack> step);
    virtual orvane::Promise<void> playTrackAnimation(std::shared_ptr<StoryStepTrackAnimation> step);

    // The main screen's overlay and the track view-controller; none in an app without them.
    VDialogue* dialogue() const { return vdialogue.get(); }
    VCTrack* vctrack() const;
};

} // namespace match3
